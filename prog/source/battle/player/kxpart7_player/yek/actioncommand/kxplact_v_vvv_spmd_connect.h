#pragma once
// The P_PPP companion's connect decorator: the Stand's connect rule on the
// companion; with "changeOwner" the follow-up goes to the owner (the
// companion taken along first). Without an owner it stays with the
// companion.

#include "battle/player/stand/kxplact_spmd_connect_stand.h"

class kxStand_V_VVV;

class kxPlAct_V_VVV_SPMD_Connect : public kxPlAct_SPMD_Connect_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_V_VVV_SPMD_Connect(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  bool Ctrl() override;

  kxStand_V_VVV* companion = nullptr;
};
