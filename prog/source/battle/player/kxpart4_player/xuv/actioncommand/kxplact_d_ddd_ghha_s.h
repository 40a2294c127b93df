#pragma once
// Fighter D_DDD's super-attack start (124, inside the gauge decorator):
// while the fighter's model is flipped its models draw mirrored for the
// cut-in.

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_GHHA_S : public kxPlAct_GHHA_Start {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_D_DDD_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterCutin(zokxString state) override;
  void OnLeaveCutin(zokxString state) override;

  kxPlayer_D_DDD* fighter = nullptr;
};
