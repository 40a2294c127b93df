#pragma once
// The channel through which the fighters' down-landing reactions set a
// stage gimmick off: Trigger posts the event "GimmickTrigger" with the
// fighter's side, delivered on the next duel frame. It does not ask whether
// a gimmick exists or may fire; every gimmick listens for the event and
// decides in its own handler. The stage object manager holds one; callers
// work on a copy, which clones the implementation.

#include "std/zokxpimpl.h"

class kxPlayer;
class kxStageGimmickMediatorImpl;

class kxStageGimmickMediator {
 public:
  kxStageGimmickMediator();
  kxStageGimmickMediator(const kxStageGimmickMediator& other);
  kxStageGimmickMediator& operator=(const kxStageGimmickMediator& other);
  virtual ~kxStageGimmickMediator();

  // Posts the trigger with the side of `fighter` (nothing without one).
  void Trigger(kxPlayer* fighter);

  // The stage's fall hook, called when `fighter` lands on its back: a copy
  // of the stage object manager's mediator triggers for it (nothing without
  // a stage object manager).
  static void TriggerOnStage(kxPlayer* fighter);

 private:
  zokxPimpl<kxStageGimmickMediatorImpl> impl_;
};
