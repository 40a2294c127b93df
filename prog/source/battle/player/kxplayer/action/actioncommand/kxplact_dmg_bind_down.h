#pragma once
// Bound on the ground (id 43).

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Bind_Down : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Bind_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
