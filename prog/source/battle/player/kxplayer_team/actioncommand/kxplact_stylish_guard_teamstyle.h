#pragma once
// The stylish guard of a team-style fighter (id 138): the common stylish
// guard run by the team-style just guard.
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard.h"

class kxPlAct_Stylish_Guard_TeamStyle : public kxPlAct_Stylish_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Stylish_Guard_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
