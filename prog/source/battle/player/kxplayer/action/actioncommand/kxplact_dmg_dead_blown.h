#pragma once
// Duel death blown away (id 153).

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_Dead_Blown : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Dead_Blown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
