#pragma once
// Base of the light, medium and heavy attacks.

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlAct_NormalAttack : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  // The posture a request forces on the attack (-1 none).
  void SetForcedPosture(int32_t value) { forcedPosture = value; }
  int32_t forcedPosture = -1;
};
