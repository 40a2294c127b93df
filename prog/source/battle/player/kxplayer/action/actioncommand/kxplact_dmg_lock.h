#pragma once
// Held by another character (id 38) inside battle direction 13; with the
// follow flag the position the hold gives is stored each logic frame and
// applied when the lock ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Lock : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Lock(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  void CtrlHoldAttach() override;

  zokxVector3 storedPosition;
  zokxVector3 storedDirection{1.0f, 0.0f, 0.0f};
};
