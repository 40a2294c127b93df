#pragma once
// Known to the class registry only: the fighter installs the styles'
// just guards itself.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_just_guard_stand.h"

class kxPlAct_5_WOJ_Just_Guard : public kxPlAct_Just_Guard_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Just_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
