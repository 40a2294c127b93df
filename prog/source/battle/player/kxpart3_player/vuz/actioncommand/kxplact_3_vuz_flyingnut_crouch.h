#pragma once
// The flying crouch (slot 2 in flight), where a flying fighter lands: it
// leaves the ground again unless a normal attack follows.

#include <cstdint>

#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_nut_crouch.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_FlyingNut_Crouch : public kxPlAct_3_VUZ_Nut_Crouch {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_FlyingNut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
