#pragma once
// Throw escape that faces the opponent first.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_defence.h"

class kxPlAct_T_TTT_Throw_Defence : public kxPlAct_Throw_Defence {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
