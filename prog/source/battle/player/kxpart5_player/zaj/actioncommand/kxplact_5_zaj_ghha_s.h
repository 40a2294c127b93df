#pragma once
// The super attack start (124, inside its gauge decorator) of the fighter
// of id 32: after the cut-in the stage's effects come back as for every
// Stand fighter, unless a time skip runs, which keeps them hidden.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"

class kxPlayer_5_ZAJ;

class kxPlAct_5_ZAJ_GHHA_S : public kxPlAct_GHHA_S_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_ZAJ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnLeaveCutin(zokxString state) override;

  kxPlayer_5_ZAJ* zaj;
};
