#pragma once
// The fighter 102's ride-off during a move ("Pppp08"): at "execCnt" the
// fighter lets go of stirrups and reins and gets off while its horse
// leaves with the ride-off animation ("rideOffAnmID" with
// "useRideOffSpmAnm"); when the move ends off the horse, the companion is
// called out with its effect unless the snails condition holds.

#include <cstdint>

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spmd_rideoff.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_SPMD_RideOff : public kxPlAct_7_YEK_SPMD_RideOff {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmRideThrown = 539;

  kxPlAct_P_PPP_SPMD_RideOff(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  void RideOff() override;

  kxPlayer_P_PPP* player = nullptr;
  int32_t rideOffAnimationId = kAnmRideThrown;
};
