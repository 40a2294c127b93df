#pragma once
// A move of the fighter 102 cut when time stops ("Pppp10"): the common
// time-stopped decorator, which also freezes the horse under a riding
// fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_timestopped.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_SPMD_TimeStopped : public kxPlAct_SPMD_TimeStopped {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_P_PPP_SPMD_TimeStopped(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  virtual void StopHorse();

  kxPlayer_P_PPP* player = nullptr;
};
