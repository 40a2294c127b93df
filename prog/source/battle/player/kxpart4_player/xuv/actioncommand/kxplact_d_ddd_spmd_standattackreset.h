#pragma once
// Decorator "Dddd_StandAttackReset": the decorated move starts as usual and
// then drops the army's pending attack (the unit controller's ClearOrders).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_SPMD_StandAttackReset : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_D_DDD_SPMD_StandAttackReset(kxPlAct_SpecialMove* inner, kxPlayer_D_DDD* owner, kxPlayerActionManager* manager,
                                      const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  // The fighter whose orders are cleared (the action's owner).
  kxPlayer_D_DDD* fighter = nullptr;
};
