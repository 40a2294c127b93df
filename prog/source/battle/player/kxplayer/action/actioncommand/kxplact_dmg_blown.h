#pragma once
// Blown away (id 27).

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Blown : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
