#pragma once
// Known to the class registry only: the fighter installs the styles'
// gauge cancels itself.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"

class kxPlAct_5_WOJ_GaugeCancell : public kxPlAct_GaugeCancell {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_GaugeCancell(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
