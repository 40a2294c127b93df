#pragma once
// A companion move of the fighter 102 cut when time stops ("Pppp11"): the
// companion leaves its move as well and rests beside its owner while the
// owner keeps it out, else goes away; its animation stops.

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_timestopped.h"

class kxPlAct_P_PPP_SPMD_TimeStopped_Stand : public kxPlAct_P_PPP_SPMD_TimeStopped {
  KX_DECLARE_TYPEINFO()

 public:
  using kxPlAct_P_PPP_SPMD_TimeStopped::kxPlAct_P_PPP_SPMD_TimeStopped;
  void OnTimeStopped() override;
};
