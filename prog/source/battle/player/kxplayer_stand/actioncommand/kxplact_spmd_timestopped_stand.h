#pragma once
// Decorator "timeStoppedStand": the "timeStopped" decorator of a Stand-style
// fighter. When the move is dropped by a time stop (or skip), stand rush
// ends, the Stand's special move ends, and the Stand settles beside the
// fighter in "Nut" (out and shown) or goes to "NoDisp", its animation
// stopped either way.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_timestopped.h"

class kxPlayer_StandStyle;

class kxPlAct_SPMD_TimeStopped_Stand : public kxPlAct_SPMD_TimeStopped {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_TimeStopped_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  ~kxPlAct_SPMD_TimeStopped_Stand() override = default;
  void OnTimeStopped() override;

  kxPlayer_StandStyle* style;
};
