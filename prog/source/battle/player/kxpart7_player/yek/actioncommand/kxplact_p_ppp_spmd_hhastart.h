#pragma once
// The heart-heat attack start of the fighter 102 ("Pppp09"): the common
// start, which also ends the power-up once the start has happened.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_SPMD_HHAStart : public kxPlAct_SPMD_HHAStart {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_P_PPP_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void BeginDirection() override;

  kxPlayer_P_PPP* player = nullptr;
};
