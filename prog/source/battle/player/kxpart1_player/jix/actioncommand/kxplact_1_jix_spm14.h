#pragma once
// The Ripple defence loop ("1jix_rippleDefLpSpm"): a special move during
// which its fighter's guard power takes no damage.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_1_JIX_SPM14 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_JIX_SPM14(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The special move's end, then the protection goes.
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
