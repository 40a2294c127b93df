#pragma once
// Heavy attack (id 51).

#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

class kxPlAct_Attack_H : public kxPlAct_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
