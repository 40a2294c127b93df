#pragma once
// The power-up move of fighter WWW ("6voq_powerUp"): it starts the
// "Dravomi" timed mode, and cannot start while the mode runs.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_X_WWW;

class kxPlAct_X_WWW_PowerUp : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_X_WWW_PowerUp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_X_WWW_PowerUp() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanStart(int32_t currentId) override;

  kxPlayer_X_WWW* voq;
};
