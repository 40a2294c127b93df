#pragma once
// Medium attack (id 50).

#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

class kxPlAct_Attack_M : public kxPlAct_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
