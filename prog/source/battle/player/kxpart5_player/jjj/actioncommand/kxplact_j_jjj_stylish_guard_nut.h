#pragma once
// The stylish stance of the JJJ fighter (id 137): the common stance, and a
// KKK Stand that is replaying a move is put away at once, with its
// disappear effect.

#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard_nut.h"

class kxPlAct_J_JJJ_Stylish_Guard_Nut : public kxPlAct_Stylish_Guard_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_J_JJJ_Stylish_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
