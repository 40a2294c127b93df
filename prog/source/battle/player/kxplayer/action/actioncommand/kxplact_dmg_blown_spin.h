#pragma once
// Blown spinning (id 29).

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_Blown_Spin : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown_Spin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
