#include "roundscript.h"

#include <algorithm>

namespace testsupport {

void PlayRound(kxDuelManager& duel, TestFighter* fighters[2], const RoundSpec& spec) {
  kxDuelJudge& judge = duel.GetJudge();
  const int32_t limit = std::max(spec.seconds, 1);
  judge.SetLimitSeconds(limit);
  judge.BeginRound();
  judge.SetActive();
  for (int32_t side = 0; side < 2; ++side) {
    duel.GetSideSlot(side).SetMaxLife(1000.0f);
    duel.GetSideSlot(side).SetLife(side == spec.winner ? spec.winnerLife * 10.0f : 1000.0f * 0.25f);
  }
  if (spec.end == RoundSpec::kTimeUp) {
    if (spec.winner < 0) duel.GetSideSlot(1).SetLife(duel.GetSideSlot(0).GetLife());
    judge.SetRemainingSeconds(0);
  } else {
    judge.SetRemainingSeconds(limit - spec.seconds);
    for (int32_t side = 0; side < 2; ++side) {
      const bool loses = spec.end == RoundSpec::kDoubleKo || side != spec.winner;
      if (!loses) continue;
      fighters[side]->dead = true;
      duel.GetSideSlot(side).SetLife(0.0f);
      if (spec.loserKoKind != 0) fighters[side]->SetKoKindBit(spec.loserKoKind);
    }
  }
  judge.Update();
  for (int32_t side = 0; side < 2; ++side) {
    fighters[side]->dead = false;
    fighters[side]->ClearKoKindBits();
  }
  judge.SetInactive();
}

}  // namespace testsupport
