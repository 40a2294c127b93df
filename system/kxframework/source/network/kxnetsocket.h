#pragma once
// The session's general-purpose sockets over the platform's peer channels:
// kxNetTCPSocket, the reliable message socket of the game's messages, and
// kxNetUDPSocket, the unreliable datagram socket of the battle input.
//
// The online layer's peer channels:
//   1 reliable    the session stream (session control messages)
//   3 reliable    latency probes and their answers
//   5 reliable    game messages (kxNetTCPSocket)
//   6 unreliable  battle input datagrams (kxNetUDPSocket)

#include <cstdint>
#include <vector>

constexpr int32_t kNetChannelSessionStream = 1;
constexpr int32_t kNetChannelQos = 3;
constexpr int32_t kNetChannelMessages = 5;
constexpr int32_t kNetChannelBattleInput = 6;

// The platform's send types.
constexpr int32_t kNetSendUnreliable = 0;
constexpr int32_t kNetSendReliable = 2;

struct kxNetPeerAddress {
  uint64_t userId = 0;
  int32_t channel = 0;
};

// Filled by the caller and by the receive operations: size is the capacity
// of the caller's buffer on input and the size of the packet read on output.
struct kxNetPacketHeader {
  uint16_t size = 0;
  uint64_t sender = 0;
  int32_t channel = 0;  // the datagram socket receives on this channel
};

// The id of the local user as the peer channels know it.
uint64_t kxNetLocalUserId();

class kxNetTCPSocket {
 public:
  static constexpr int32_t kModeSingle = 0;
  static constexpr int32_t kModeList = 1;

  kxNetTCPSocket() = default;
  ~kxNetTCPSocket();
  kxNetTCPSocket(const kxNetTCPSocket&) = delete;
  kxNetTCPSocket& operator=(const kxNetTCPSocket&) = delete;

  int32_t Setup(const kxNetPeerAddress& peer, int32_t mode);
  // List mode only: appends the user and accepts the session with it.
  void AddPeer(uint64_t userId);
  // List mode only: removes the user's first entry and closes the session.
  void RemovePeer(uint64_t userId);
  // List mode: closes and removes every entry. True.
  bool CloseAll();
  bool IsConnected() const;
  int32_t GetPeerCount() const;
  // Single mode: the length sent, 0 when not connected, -1 when refused.
  // List mode, index -1: sends to every entry and answers 1; an index
  // answers the length or -1 (also for an empty list or an index past it).
  int32_t Send(const void* data, int32_t length, int32_t index);
  // At most one packet: answers the size of the waiting packet (0 when none)
  // and delivers it when it is smaller than the header's capacity and comes
  // from a peer. A packet at least as large as the capacity, or from a
  // stranger, is taken off the channel with 0 bytes read.
  int32_t Receive(kxNetPacketHeader* header, void* data, uint32_t* bytesRead);

  uint64_t GetPeer() const { return peer_; }
  int32_t GetChannel() const { return channel_; }
  int32_t GetMode() const { return mode_; }

 private:
  bool IsPeer(uint64_t userId) const;

  uint64_t peer_ = 0;
  int32_t channel_ = 0;
  int32_t mode_ = kModeSingle;
  std::vector<uint64_t> peers_;
};

class kxNetUDPSocket {
 public:
  kxNetUDPSocket() = default;
  // Frees the socket; the channel stays open.
  ~kxNetUDPSocket() = default;
  kxNetUDPSocket(const kxNetUDPSocket&) = delete;
  kxNetUDPSocket& operator=(const kxNetUDPSocket&) = delete;

  // Stores the setting (read by nothing here) and discards what waits.
  void Open(int32_t setting, int32_t unused);
  bool IsOpen() const { return true; }
  // Discards what waits, then closes channel 6 with the peer only.
  bool Close();
  // The address's user becomes the peer; the length, or -1 when refused.
  int32_t SendTo(const kxNetPeerAddress& address, const void* data, int32_t length);
  // As kxNetTCPSocket::Receive on the header's channel; while no send has
  // named a peer the datagram stays waiting.
  int32_t Receive(kxNetPacketHeader* header, void* data, uint32_t* bytesRead);
  void DiscardPending();

  int32_t GetSetting() const { return setting_; }
  uint64_t GetPeer() const { return peer_; }

 private:
  int32_t setting_ = 0;
  uint64_t peer_ = 0;
};
