#pragma once
// The P_PPP companion's touch-derived decorator: the Stand's touch-derived
// rule on the companion; with "changeOwner" the follow-up goes to the
// owner. Without an owner it stays with the companion.

#include "battle/player/stand/kxplact_spmd_touchderived_stand.h"

class kxStand_V_VVV;

class kxPlAct_V_VVV_SPMD_TouchDerived : public kxPlAct_SPMD_TouchDerived_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_V_VVV_SPMD_TouchDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  kxStand_V_VVV* companion = nullptr;
};
