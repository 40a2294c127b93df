#pragma once
// The channel through which fighters set stage gimmicks off. The stage
// object manager owns one and runs its per-frame step in its control task.
// Posting the trigger event belongs to the fighters' landing actions, which
// are not part of the game yet; until then the step has nothing to do.

class kxStageGimmickMediator {
 public:
  kxStageGimmickMediator() = default;
  virtual ~kxStageGimmickMediator() = default;

  void Step() {}
};
