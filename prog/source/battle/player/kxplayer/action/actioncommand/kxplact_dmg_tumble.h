#pragma once
// Tumble (id 23).

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Tumble : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Tumble(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
