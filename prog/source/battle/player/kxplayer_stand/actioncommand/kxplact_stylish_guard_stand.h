#pragma once
// The stylish guard of a Stand-style fighter (id 138): the common stylish
// guard run by the Stand-style just guard.
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard.h"

class kxPlAct_Stylish_Guard_Stand : public kxPlAct_Stylish_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Stylish_Guard_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Stylish_Guard_Stand() override = default;
};
