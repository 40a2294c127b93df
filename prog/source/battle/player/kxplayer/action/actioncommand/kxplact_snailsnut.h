#pragma once
// Standing neutral while the fighter is turned into a snail.

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

class kxPlAct_SnailsNut : public kxPlAct_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SnailsNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
