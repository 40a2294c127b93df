#pragma once
// Blown away (id 27) and the base of the blown kinds: a start animation
// (work0) and its loop (work1), launched by the knock-back row (a support
// fighter by its own two constants) without friction until it lands.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Blown : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool CtrlInterFrame() override;
  // The fighter touched the ground while blown.
  virtual void OnLand();

 protected:
  // The blown start of Begin; false when the start animation is missing.
  bool StartBlown(int32_t previousId);
};
