#pragma once
// The two companions of the online battle's input synchronisation.
//
// kxNetBattleStateHash writes the check word of every freshly captured local
// input: bits 24-31 the low byte of the duel's round-time setting (30, 60,
// 99, 255 without a limit), bits 8-15 and 16-23 for the fighters of sides 0
// and 1 the number of set bits of the single-precision sum y + x + z of the
// fighter's position (0 without a fighter), bits 0-7 zero. Both machines
// compute it from the same lockstep state, so equal states give equal words.
//
// kxNetDesyncFlags is told when the peers' check words of a played frame
// differ: the current mismatch and whether one was ever seen this battle.

#include <cstdint>

#include "network/kxnetfreebattlesync.h"

// The duel state the hash reads; the battle core installs the query.
struct kxNetBattleHashState {
  int32_t roundTime = 99;  // seconds; negative: no limit
  bool hasFighter[2] = {false, false};
  float position[2][3] = {};  // x, y, z
};

class kxNetBattleStateHash : public kxNetInputObserver {
 public:
  using StateQuery = bool (*)(kxNetBattleHashState* out);
  static void SetStateQuery(StateQuery query);

  void OnLocalInput(kxNetInputRecord& record) override;
  // The check word of a duel state.
  static uint32_t Compute(const kxNetBattleHashState& state);
};

class kxNetDesyncFlags : public kxNetFrameChecker {
 public:
  void OnMismatch(const kxNetInputEntry& entry) override;
  void SetMismatch(int32_t value) override { mismatch_ = value; }
  bool HasEverMismatched() const { return everMismatched_ != 0; }
  int32_t GetMismatch() const { return mismatch_; }
  // The first frame whose check words differed (0 none).
  uint32_t GetFirstMismatchFrame() const { return firstFrame_; }

 private:
  int32_t everMismatched_ = 0;
  int32_t mismatch_ = 0;
  uint32_t firstFrame_ = 0;
};
