#pragma once
// The projectile throw: a start, loop and end special move during which
// the fighter's returning projectile is caught at once.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

class kxPlayer_1_KOQ;

class kxPlAct_1_KOQ_SPM7 : public kxPlAct_SPM_SLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_KOQ_SPM7(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_1_KOQ* koq = nullptr;
};
