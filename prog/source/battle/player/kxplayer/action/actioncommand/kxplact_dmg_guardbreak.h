#pragma once
// Guard break (id 47).

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_GuardBreak : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_GuardBreak(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
