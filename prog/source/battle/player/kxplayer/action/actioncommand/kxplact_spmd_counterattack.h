#pragma once
// Decorator: a counter attack started by a message.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_messagederived.h"

class kxPlAct_SPMD_CounterAttack : public kxPlAct_SPMD_MessageDerived {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_CounterAttack(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
};
