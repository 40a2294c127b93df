#pragma once
// A special move in three phases: start, loop and end.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_SLE : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_SLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
