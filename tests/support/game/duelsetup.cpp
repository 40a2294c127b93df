#include "duelsetup.h"

#include "battle/player/kxplayer.h"
#include "sys/kxgame.h"
#include "zokxrandom.h"

namespace testsupport {

DuelSetup::DuelSetup() { kxGame::Get().owned.duelManager = &duel_; }

DuelSetup::~DuelSetup() {
  duel_.Clear();
  kxGame::Get().owned.duelManager = nullptr;
}

void DuelSetup::Start(uint32_t seed, const DuelSideSpec& side0, const DuelSideSpec& side1) {
  // The duel's shared draws come from one seed, as online play seeds them.
  zokxRandomSeed(seed);
  duel_.Clear();
  duel_.ResetRound();
  const DuelSideSpec* specs[2] = {&side0, &side1};
  for (int32_t side = 0; side < 2; ++side) {
    const DuelSideSpec& s = *specs[side];
    kxDuelInput* input = duel_.GetDuelParam().GetPlayerParam(side);
    if (s.cpu) {
      input->SetCpu(s.fighter, 0, 0, s.colour);
    } else {
      input->SetHuman(s.fighter, 0, s.colour, 0, 0, 0);
    }
    input->SetSupport(s.support, 0, 0);
    duel_.GetFighterFileSet(side).charaId = s.fighter;
    duel_.GetFighterFileSet(side).colour = s.colour;
    duel_.GetSupportFileSet(side).charaId = s.support;
  }
  for (int32_t side = 0; side < 2; ++side) duel_.CreateSide(side, side);
  if (kxPlayer* p = duel_.GetPlayer(0)) p->position[0] = -100.0f;
  if (kxPlayer* p = duel_.GetPlayer(1)) p->position[0] = 100.0f;
  duel_.LinkEnemies();
  duel_.SetupJudge();
  duel_.ResetSidePoints(false);
}

}  // namespace testsupport
