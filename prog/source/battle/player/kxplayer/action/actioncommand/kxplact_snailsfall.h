#pragma once
// Falling while the fighter is turned into a snail.

#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"

class kxPlAct_SnailsFall : public kxPlAct_Fall {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SnailsFall(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
