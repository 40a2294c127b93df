#pragma once
// The attacking side of fighter D_DDD's super-attack cinematic (125): while
// the fighter's model is flipped its models draw mirrored for the demo.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_GHHA_L : public kxPlAct_GHHA_Leader {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_D_DDD_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterDemo(zokxString state) override;
  void ReleaseOpponent() override;

  kxPlayer_D_DDD* fighter = nullptr;
};
