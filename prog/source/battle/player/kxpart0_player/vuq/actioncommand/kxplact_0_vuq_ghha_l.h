#pragma once
// Super-attack leader of the fighter of id 35: releasing the opponent swaps
// the two fighters' ends of the duel axis.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

class kxPlAct_0_VUQ_GHHA_L : public kxPlAct_GHHA_Leader {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_0_VUQ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ReleaseOpponent() override;
};
