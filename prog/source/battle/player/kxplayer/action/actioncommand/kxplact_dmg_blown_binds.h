#pragma once
// Blown out of a bind (id 31): the landing goes through the fighter with the
// down kind of the hit flags.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_Blown_Binds : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown_Binds(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnLand() override;
};
