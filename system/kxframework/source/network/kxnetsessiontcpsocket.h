#pragma once
// The session stream on peer channel 1: one stream socket per member, each
// turning the packets it reads into whole messages through a staging buffer
// and a kxNetPacketRing. A message begins with its total size as a 32-bit
// little-endian number (8 to 4,096 bytes); that is the only framing.

#include <cstdint>
#include <memory>
#include <vector>

#include "network/kxnetpacketring.h"

class kxNetSessionTCPSocketBase {
 public:
  static constexpr int32_t kStateFree = 0;
  static constexpr int32_t kStateOpen = 1;
  static constexpr uint32_t kMinMessage = 8;
  static constexpr uint32_t kMaxMessage = 4096;

  kxNetSessionTCPSocketBase();
  ~kxNetSessionTCPSocketBase();
  kxNetSessionTCPSocketBase(const kxNetSessionTCPSocketBase&) = delete;
  kxNetSessionTCPSocketBase& operator=(const kxNetSessionTCPSocketBase&) = delete;

  // -1 unless free; otherwise opens to the user with an empty ring and
  // staging buffer. 0.
  int32_t Open(uint64_t userId);
  // Closes the platform session with the peer: 0; -1 (and nothing changes)
  // without a valid peer.
  int32_t Close();
  // -1 unless open; the length, or -1 when the platform refuses.
  int32_t Send(const void* data, int32_t length);
  // Reads at most one packet from a sender among the open peers and frames
  // the staged bytes into the ring.
  void Update(const uint64_t* openPeers, int32_t peerCount);
  // Copies the oldest message (at most capacity bytes); its size field, or
  // 0 when the ring is empty.
  int32_t Read(void* buffer, uint32_t capacity) const;

  int32_t GetState() const { return state_; }
  uint64_t GetPeer() const { return peer_; }
  kxNetPacketRing& Ring() { return record_->ring; }
  const kxNetPacketRing& Ring() const { return record_->ring; }
  uint32_t GetFill() const { return record_->fill; }
  // Staged bytes dropped because a size field was outside 8 to 4,096.
  uint32_t GetMalformedCount() const { return malformed_; }

 private:
  struct Record {
    kxNetPacketRing ring;
    uint8_t staging[2][kMaxMessage];
    int32_t half = 0;
    uint32_t fill = 0;
  };
  void Frame();

  int32_t state_ = kStateFree;
  uint64_t peer_ = 0;
  std::unique_ptr<Record> record_;
  uint32_t malformed_ = 0;
};

class kxNetSessionTCPSocket {
 public:
  kxNetSessionTCPSocket() = default;
  ~kxNetSessionTCPSocket();
  kxNetSessionTCPSocket(const kxNetSessionTCPSocket&) = delete;
  kxNetSessionTCPSocket& operator=(const kxNetSessionTCPSocket&) = delete;

  // Replaces the sockets by count free ones. 0.
  int32_t Init(int32_t count);
  // Replaces the sockets by one, opened to the user.
  int32_t InitSingle(uint64_t userId);
  // Accepts the session with the user and opens the first free socket to
  // it; -1 when none is free.
  int32_t OpenPeer(uint64_t userId);
  // The last Close result of the user's sockets; -1 when it has none.
  int32_t ClosePeer(uint64_t userId);
  int32_t CloseAll();
  // The last Send result of the open sockets; -1 when none is open.
  int32_t SendAll(const void* data, int32_t length);
  // The last Send result of the user's sockets; -1 when it has none.
  int32_t SendTo(uint64_t userId, const void* data, int32_t length);
  void Update();
  // Every socket is free or open (always true with those two states).
  bool AllIdle() const;
  int32_t GetCount() const { return static_cast<int32_t>(sockets_.size()); }

  // The ring of socket index (0 / null / nothing for an index past the list).
  int32_t GetPendingCount(int32_t index) const;
  const uint8_t* Front(int32_t index) const;
  int32_t Read(int32_t index, void* buffer, uint32_t capacity) const;
  void Pop(int32_t index);
  kxNetSessionTCPSocketBase* GetSocket(int32_t index) const;

 private:
  void DeleteSockets();

  std::vector<std::unique_ptr<kxNetSessionTCPSocketBase>> sockets_;
};
