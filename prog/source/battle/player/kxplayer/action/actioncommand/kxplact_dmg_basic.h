#pragma once
// The stagger (id 16): a ground hit reaction whose animation, chosen by the
// hit's height, weight and the fighter's stance, is stretched over the
// stiffness time the fighter's constants give; the fighter is pushed back
// and afterwards jumps, crouches or stands as the lever says.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Basic : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Basic(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
};
