#pragma once
// The P_PPP companion's hit-derived decorator: the Stand's hit-derived
// rule on the companion (its owner's cancel bit 4096 waited for; with
// "changeOwner" the follow-up goes to the owner).

#include "battle/player/stand/kxplact_spmd_hitderived_stand.h"

class kxStand_V_VVV;

class kxPlAct_V_VVV_SPMD_HitDerived : public kxPlAct_SPMD_HitDerived_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_V_VVV_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);

  kxStand_V_VVV* companion = nullptr;
};
