#pragma once
// An action class of the VUZ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"

class kxPlAct_3_VUZ_Attack_M : public kxPlAct_3_VUZ_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
