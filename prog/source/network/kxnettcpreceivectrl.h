#pragma once
// The game's messages on the session's reliable message socket: every
// message starts with {u32 size (header included), i16 type, u16 arg}, a
// packet may carry several. kxNetTCPReceiveCtrl reads one packet per peer a
// frame, cuts it into messages and hands each to the handler of its type.

#include <cstdint>
#include <functional>
#include <map>

#include "network/kxnetsocket.h"

class kxTask;

enum : int32_t {
  kNetMessageResult = 15,
  kNetMessageChoice = 17,
  kNetMessageCharaSelect = 18,
  kNetMessageStageSelect = 19,
  kNetMessagePlayerRecord = 20,
  kNetMessageBattleStart = 21,
  kNetMessageBattleEnd = 1336,
};

struct kxNetGameMessageHeader {
  uint32_t size = 0;
  int16_t type = 0;
  uint16_t arg = 0;
};
static_assert(sizeof(kxNetGameMessageHeader) == 8, "the game message header is 8 bytes");

class kxNetTCPReceiveCtrl {
 public:
  static constexpr uint32_t kPacketBytes = 512;
  using Handler = std::function<void(const kxNetPacketHeader* header, const void* message, uint32_t size)>;

  kxNetTCPReceiveCtrl();
  ~kxNetTCPReceiveCtrl();
  kxNetTCPReceiveCtrl(const kxNetTCPReceiveCtrl&) = delete;
  kxNetTCPReceiveCtrl& operator=(const kxNetTCPReceiveCtrl&) = delete;

  // Binds the socket and empties the handlers; the per-frame task
  // "kxNetTCPReceiveCtrl::Ctrl" (priority 20, mask 0) is made once.
  void Start(kxNetTCPSocket* socket);
  // The first registration of a type stays. A nonzero size makes the
  // control drop (and count) every message of the type of another size.
  template <class Owner>
  void RegisterHandler(int32_t type, Owner* owner,
                       void (Owner::*function)(const kxNetPacketHeader*, const void*, uint32_t), uint32_t size = 0) {
    if (owner == nullptr || function == nullptr) return;
    RegisterFunction(
        type, [owner, function](const kxNetPacketHeader* h, const void* m, uint32_t s) { (owner->*function)(h, m, s); },
        size);
  }
  void RegisterFunction(int32_t type, Handler handler, uint32_t size = 0);
  void RemoveHandler(int32_t type);
  void ClearHandlers();
  bool HasHandler(int32_t type) const { return handlers_.count(type) != 0; }
  // Hands one message to its type's handler; unknown types are dropped.
  void Dispatch(int32_t type, const kxNetPacketHeader* header, const void* message, uint32_t size);
  // Cuts one packet into messages: a message longer than what is left, or
  // one whose size is below the header's, ends the packet.
  void DispatchPacket(const kxNetPacketHeader* header, const uint8_t* data, uint32_t bytes);
  // The task's step: one packet per peer.
  void Step();

  kxNetTCPSocket* GetSocket() const { return socket_; }
  // Messages dropped for a wrong size (their type's, or below 8 bytes) and
  // packets cut short.
  uint64_t GetDroppedCount() const { return dropped_; }

 private:
  struct Entry {
    Handler handler;
    uint32_t size = 0;
  };
  kxNetTCPSocket* socket_ = nullptr;
  kxTask* task_ = nullptr;
  std::map<int32_t, Entry> handlers_;
  uint64_t dropped_ = 0;
};
