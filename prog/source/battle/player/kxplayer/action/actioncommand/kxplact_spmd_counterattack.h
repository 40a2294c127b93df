#pragma once
// Decorator: a counter attack started by a message. On a motion event of
// the message kind (4) a matching counter names the action to request,
// with the request kind (10) on the player's own manager.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_messagederived.h"

class kxPlAct_SPMD_CounterAttack : public kxPlAct_SPMD_MessageDerived {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_CounterAttack(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  // The action a counter message starts: 0 when none matches. The counter
  // table is the counter data's; until it is read the id of counterActID.
  virtual int32_t MatchCounter(int32_t kind, int32_t parameter);

  int32_t messageKind = 4;
  int32_t requestKind = 10;
  int32_t counterActID = 0;
  int32_t derivedActID = 0;
  int32_t derived = 0;
};
