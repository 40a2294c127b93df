#pragma once
// The throw defence: the throw escape with escape animation 254.

#include <cstdint>

#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw_cancel.h"

class kxPlAct_5_WOJ_Throw_Defence : public kxPlAct_5_WOJ_Throw_Cancel {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
