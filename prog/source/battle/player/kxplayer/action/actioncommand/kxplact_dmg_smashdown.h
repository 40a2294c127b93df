#pragma once
// Smashed down (id 33): a blown reaction whose landing is a ground crash.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_SmashDown : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_SmashDown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnLand() override;
};
