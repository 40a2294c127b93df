#pragma once
// Being thrown: every throw whose escape window opens is escaped.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"

class kxPlAct_T_TTT_Dmg_Throw : public kxPlAct_Dmg_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool IsEscapeInput(bool firstFrame) override;
};
