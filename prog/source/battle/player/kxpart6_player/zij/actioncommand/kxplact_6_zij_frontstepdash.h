#pragma once
// The front step of fighter 6_ZIJ (id 5): the common step under a class of
// its own.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"

class kxPlAct_6_ZIJ_FrontStepDash : public kxPlAct_FrontStepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_6_ZIJ_FrontStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_6_ZIJ_FrontStepDash() override;
};
