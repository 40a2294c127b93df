#pragma once
// The Stand's counter decorator: a matched counter always goes to the
// owner (request kind 10), the Stand following the owner's motions again.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_counterattack.h"

class kxCharacter_Stand;

class kxPlAct_SPMD_CounterAttack_Stand : public kxPlAct_SPMD_CounterAttack {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kOwnerRequestKind = 10;

  kxPlAct_SPMD_CounterAttack_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                   const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  kxCharacter_Stand* stand = nullptr;
};
