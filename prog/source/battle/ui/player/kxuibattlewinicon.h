#pragma once
// The round-win icons on one side's life frame: a blank slot for each round
// the side needs to win the match, filled by one icon per round won (the
// kind tells how the round was won) with a short effect and a sound.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiBattleWinIcon : public kxUiBattleObject {
 public:
  enum Part : int32_t { kEffect = 0, kFirstBlank = 1, kFirstIcon = 4, kPartCount = 7 };
  // Win slots on the frame ("dmy_win_icon01" to "dmy_win_icon03").
  static constexpr int32_t kSlots = 3;
  static constexpr int32_t kKinds = 7;
  static constexpr int32_t kWinSound = 82;

  kxUiBattleWinIcon() = default;

  // Builds the slots on `lifeFrame` (the side's life frame; none without a
  // life bar) for the duel's round count; no blank slots in practice.
  void Build(int32_t side, kxUiObject* lifeFrame);
  // A round win of kind 0-6; kinds outside and wins past the round count
  // or the slots add nothing.
  void AddWin(int32_t kind);
  // The win effect has played out (true without one).
  bool IsEffectFinished() const;

  int32_t GetWins() const { return wins_; }
  int32_t GetRounds() const { return rounds_; }

 private:
  int32_t side_ = 0;
  int32_t rounds_ = 0;
  int32_t wins_ = 0;
  kxUiObject* lifeFrame_ = nullptr;
};
