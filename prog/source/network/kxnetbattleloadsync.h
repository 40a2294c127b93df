#pragma once
// The battle-load hand-shake of an online duel: the battle loading waits at
// its last step until both machines have loaded the battle. Made by the
// loading control in every mode; offline (no network manager, or none
// playing online) it is ready at its first update.

#include <cstdint>

struct kxNetPacketHeader;

class kxNetBattleLoadSync {
 public:
  // Entry states: 0 idle, 1 started, 2 waiting for the opponent, 3 ready.
  static constexpr int32_t kReady = 3;

  // The first update: starts the hand-shake and returns the entry state.
  int32_t Start();
  // One step: ready once the network manager reports the opponent loaded.
  void Update();
  bool IsReady() const { return state_ == kReady; }
  int32_t GetState() const { return state_; }

  // The peer's message 21 {latency ms, seed (0 from the guest)}: the peer
  // is ready; the guest takes the host's seed; the manager's battle latency
  // becomes the larger of both sides' (the peer's clamped to 0-60,000 ms).
  // Messages of another size than 16 bytes are the receive control's to
  // drop.
  void OnBattleStartMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);
  static int32_t ClampPeerLatency(uint32_t milliseconds);
  // 0 the host, 1 the guest, -1 not a versus session.
  void SetStartSide(int32_t side) { startSide_ = side; }
  bool IsPeerReady() const { return peerReady_ != 0; }
  uint32_t GetSeed() const { return seed_; }

 private:
  int32_t state_ = 0;
  int32_t startSide_ = -1;
  int32_t peerReady_ = 0;
  uint32_t seed_ = 0;
};
