#pragma once
// The fighter's heavy attack (action 51): in the air, air, standing and
// crouching animations 263, 257 and 260.

#include <cstdint>

#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_Attack_H : public kxPlAct_3_VUZ_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
};
