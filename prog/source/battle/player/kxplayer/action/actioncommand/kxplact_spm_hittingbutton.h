#pragma once
// A special move that repeats while its button is pressed again.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_HittingButton : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_HittingButton(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
