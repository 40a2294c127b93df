#pragma once
// The air reaction that cannot attack (action 150): it locks the fall
// rate until the next reset.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattackair.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_UnableAttackAir : public kxPlAct_UnableAttackAir {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_UnableAttackAir(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
