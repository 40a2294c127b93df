#pragma once
// Start of a heart-heat attack, before the attack itself.

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlAct_HHA_Start : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_HHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
