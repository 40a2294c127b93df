#pragma once
// Crashing into the ground (id 25): a bounce with friction 0.05, then landing
// on the back.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_GroundCrash : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_GroundCrash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool CtrlInterFrame() override;
};
