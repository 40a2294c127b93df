#pragma once
// Light attack (id 49).

#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

class kxPlAct_Attack_L : public kxPlAct_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
