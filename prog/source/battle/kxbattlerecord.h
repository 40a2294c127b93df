#pragma once
// "btlRecord": the battle root's record of wins, losses and streaks per side
// across repeated matches. The battle end adds each match to it, the retry
// counts a retry, and the result evaluation and the menus read it.

#include <cstdint>

// Wins, losses and streaks per side across repeated matches.
class kxBattleRecord {
 public:
  struct Side {
    int32_t battles = 0;
    int32_t kind1Count = 0;
    int32_t winStreak = 0;
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t draws = 0;
    int32_t retries = 0;
  };

  // The previous record takes the current one, then `amount` is added:
  // kind 0 battles, 1 kind1Count, 2 winStreak, 3 wins and winStreak, 4
  // losses (streak 0), 5 draws (streak 0), 6 retries; other kinds or sides
  // change nothing.
  void Add(int32_t kind, int32_t side, int32_t amount);
  // The judge's match winner: 1 even, 2 side 0, 3 side 1; other values
  // change nothing. Both sides count one battle.
  void ApplyMatchResult(int32_t result);
  void AddRetry(int32_t side);
  // Both sides' records are zeroed at the battle root's next update.
  void RequestReset() { resetFlags[0] = resetFlags[1] = 1; }
  void Clear() { *this = kxBattleRecord{}; }

  Side current[2];
  Side previous[2];
  int32_t resetFlags[2] = {0, 0};
};
