#pragma once
// The battle-load hand-shake of an online duel: the battle loading waits at
// its last step until both machines have loaded the battle. Made by the
// loading control in every mode; offline (no network manager, or none
// playing online) it is ready at its first update.

#include <cstdint>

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

 private:
  int32_t state_ = 0;
};
