#pragma once
// Decorator: a counter attack. The message decorator watching the catch of
// an incoming attack (event 4) and requesting with kind 10.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_messagederived.h"

class kxPlAct_SPMD_CounterAttack : public kxPlAct_SPMD_MessageDerived {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kCatchEvent = 4, kCounterRequestKind = 10;

  kxPlAct_SPMD_CounterAttack(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
};
