#pragma once
// The fighter's medium attack (action 50): in the air, air, standing and
// crouching animations 262, 256 and 259.

#include <cstdint>

#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_Attack_M : public kxPlAct_3_VUZ_NormalAttack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
};
