// Decides rounds of a duel through its judge the way a fight would end
// them: a KO of one side (with the loser's KO-kind bit), a double KO, or
// time-up, after a chosen number of timer seconds and with the winner's
// life at a chosen percentage of its maximum.
#pragma once

#include <cstdint>

#include "battle/duelmanager/kxduelmanager.h"
#include "testfighter.h"

namespace testsupport {

struct RoundSpec {
  enum End : int32_t { kKo, kTimeUp, kDoubleKo };
  End end = kKo;
  int32_t winner = 0;  // side; -1 for a draw (time-up at equal life)
  int32_t seconds = 30;
  float winnerLife = 50.0f;  // percent of the maximum life
  int32_t loserKoKind = 0;   // 2 or 3 for the special finishes, 0 none
};

// Begins the next round in the judge, plays it out to its end and leaves
// both fighters standing again (the judge keeps the round's record). The
// fighters' maximum life is 1000.
void PlayRound(kxDuelManager& duel, TestFighter* fighters[2], const RoundSpec& spec);

}  // namespace testsupport
