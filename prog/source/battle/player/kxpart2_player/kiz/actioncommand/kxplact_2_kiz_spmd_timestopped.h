#pragma once
// Decorator "2kiz_timeStopped" of the fighter of id 6: the time-stop drop
// of the wrapped move back to neutral happens only in mode 2.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_timestopped.h"

class kxPlayer_2_KIZ;

class kxPlAct_2_KIZ_SPMD_TimeStopped : public kxPlAct_SPMD_TimeStopped {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_KIZ_SPMD_TimeStopped(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  void OnTimeStopped() override;

  kxPlayer_2_KIZ* kiz = nullptr;
};
