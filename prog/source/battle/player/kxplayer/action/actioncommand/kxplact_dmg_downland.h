#pragma once
// Landing on the back (id 19).

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_DownLand : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_DownLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
