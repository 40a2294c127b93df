#pragma once
// A special move charged while its button is held.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_ChargeAttack : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_ChargeAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
