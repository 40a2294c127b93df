#pragma once
// One live skill object, as the skill object registry sees it: its removal
// request and the delay (in duel steps of 1/30 second) before the registry
// deletes it, and its Release step. The skill object's own behaviour
// (actions, movement, collision, events, drawing) is added over this.

#include <cstdint>

#include "kxgameactor.h"

class kxGameObjectSkill : public kxGameActor {
 public:
  // Reserves the object's id in `container` (the skill object registry).
  explicit kxGameObjectSkill(kxGameObjectContainerInterface& container) : kxGameActor(container) {}
  ~kxGameObjectSkill() override = default;

  // Ends the object's work before the registry deletes it.
  virtual void Release() {}

  // Asks the object to end (a battle direction, the round's begin and end):
  // it finishes its work and marks itself for removal.
  virtual void RequestEnd() { endRequested = 1; }

  // Marks the object for removal after `delay` duel steps.
  void RequestRemoval(float delay) {
    removalRequested = 1;
    removalDelay = delay;
  }

  // The side the object acts for now (0, 1; -1 none).
  int32_t side = -1;
  int32_t endRequested = 0;
  int32_t removalRequested = 0;
  float removalDelay = 0.0f;
};
