#pragma once
// Decorator "3vej_scrapDeco" of the fighter of id 87: when the wrapped move
// starts it fixes where the junk projectile will fly (the opponent's
// coordinate of the target name, or the opponent's position without one);
// while a junk projectile is reserved the move cannot start again.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_3_VEJ;

class kxPlAct_3_VEJ_SPMD_Scrap : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VEJ_SPMD_Scrap(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool IsExecutable(int32_t button) override;

  kxPlayer_3_VEJ* fighter = nullptr;
  char targetCoordName[64] = "";
};
