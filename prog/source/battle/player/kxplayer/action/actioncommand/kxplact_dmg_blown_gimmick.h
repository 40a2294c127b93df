#pragma once
// Blown by a stage gimmick (id 30).

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_Blown_Gimmick : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown_Gimmick(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
