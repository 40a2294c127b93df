#pragma once
// Blown away spinning (id 29): the landing takes its down kind from the hit
// flags.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_Blown_Spin : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown_Spin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnLand() override;
};
