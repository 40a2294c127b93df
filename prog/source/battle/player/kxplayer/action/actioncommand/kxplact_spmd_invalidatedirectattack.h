#pragma once
// Decorator "InvalidateEnemyDirectAttack": at its start the opponent's
// running special move drops its direct attack, for the two fighters whose
// moves have one (the third group's QOZ in moves 72 and 73, WEZ in 73 and
// 74).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_InvalidateDirectAttack : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_InvalidateDirectAttack(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                      const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
