#pragma once
// Attack out of a gauge guard (id 142).

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlAct_GaugeGuardAtk : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GaugeGuardAtk(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
