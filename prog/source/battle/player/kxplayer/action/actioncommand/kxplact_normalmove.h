#pragma once
// A normal move that is not one of the light, medium or heavy attacks.

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlAct_NormalMove : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_NormalMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
