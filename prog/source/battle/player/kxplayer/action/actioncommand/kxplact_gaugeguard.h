#pragma once
// A guard that spends gauge.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_GaugeGuard : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
