#pragma once
// The KAQ fighter being thrown (id 18): it breaks free without any input on
// the first frame of the escape window on which the thrower is still in
// its throw.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"

class kxPlAct_3_KAQ_Dmg_Throw : public kxPlAct_Dmg_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KAQ_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool IsEscapeInput(bool firstFrame) override;
};
