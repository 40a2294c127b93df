#include "network/kxnetbattleloadsync.h"

#include "network/kxnetmanager.h"

int32_t kxNetBattleLoadSync::Start() {
  state_ = 1;
  Update();
  return state_;
}

void kxNetBattleLoadSync::Update() {
  if (state_ == 0 || state_ == kReady) return;
  const kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr || !net->IsOnlinePlay() || net->IsPeerBattleLoaded()) {
    state_ = kReady;
  } else {
    state_ = 2;
  }
}

int32_t kxNetBattleLoadSync::ClampPeerLatency(uint32_t milliseconds) {
  // From about 290 ms on the input delay is the largest anyway.
  return milliseconds > 60000u ? 60000 : static_cast<int32_t>(milliseconds);
}

void kxNetBattleLoadSync::OnBattleStartMessage(const kxNetPacketHeader* /*header*/, const void* message,
                                               uint32_t size) {
  if (message == nullptr || size != 16) return;
  peerReady_ = 1;
  const uint8_t* bytes = static_cast<const uint8_t*>(message);
  const uint32_t latency =
      static_cast<uint32_t>(bytes[8] | bytes[9] << 8 | bytes[10] << 16) | static_cast<uint32_t>(bytes[11]) << 24;
  const uint32_t seed =
      static_cast<uint32_t>(bytes[12] | bytes[13] << 8 | bytes[14] << 16) | static_cast<uint32_t>(bytes[15]) << 24;
  if (startSide_ == 1) seed_ = seed;
  if (kxNetManager* net = kxNetManager::GetInstance()) {
    const int32_t peer = ClampPeerLatency(latency);
    if (peer > net->battleLatency) net->battleLatency = peer;
  }
}
