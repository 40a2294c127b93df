#pragma once
// The just guard of a team-style fighter (id 136; also the inner guard of
// its stylish guard): the common just guard.
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"

class kxPlAct_Just_Guard_TeamStyle : public kxPlAct_Just_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Just_Guard_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
