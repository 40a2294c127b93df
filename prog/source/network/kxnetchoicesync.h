#pragma once
// The two players' menu choices after an online battle, exchanged with game
// message 17 (argument low byte the kind as a signed byte, high byte the
// value): kind 0 decided with a value, 1 undecided, 2 the final value. The
// local state is sent when it changes (or every update while forceSend is
// set), then not again for six updates; the silent state sends nothing.

#include <cstdint>

class kxNetSession;
class kxNetTCPReceiveCtrl;
struct kxNetPacketHeader;

class kxNetChoiceSync {
 public:
  static constexpr uint8_t kDecided = 0;
  static constexpr uint8_t kUndecided = 1;
  static constexpr uint8_t kSilent = 255;
  static constexpr uint8_t kResendDelay = 6;

  explicit kxNetChoiceSync(kxNetSession* session) : session_(session) {}

  void SetUndecided();
  void SetDecided(uint8_t value);
  void SetSilent() { localState = kSilent; }
  void SendFinal(uint8_t value);
  void Register(kxNetTCPReceiveCtrl* receive);
  void Unregister(kxNetTCPReceiveCtrl* receive);
  void Update();
  void OnMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);

  int32_t peerPresent = 0;
  int32_t localDecided = 0;
  int32_t peerDecided = 0;
  int32_t finalReceived = 0;
  int32_t updated = 0;
  int32_t forceSend = 0;
  uint8_t localValue = 0;
  uint8_t peerValue = 0;
  uint8_t finalValue = 0;
  uint8_t resendDelay = 0;
  uint8_t lastSentState = kSilent;
  uint8_t localState = kSilent;

 private:
  void SendIfChanged();
  void Send(uint8_t kind, uint8_t value);

  kxNetSession* session_ = nullptr;
};
