// A game scene that runs on a table of state handlers. A handler is called
// with the scene and a phase: kEnter when its state is entered, kFrame once
// per frame while it is current (the scene's Update does nothing else) and
// kLeave when the state is left.
#pragma once

#include <cstdint>

#include "kxscene.h"

class kxStateTableScene : public kxScene {
 public:
  enum Phase : int32_t { kEnter = 0, kFrame = 1, kLeave = 2 };
  using Handler = void (*)(kxStateTableScene* scene, int32_t phase);

  void Begin(const char* /*previousName*/) override {}
  void Update() override;
  void End() override {}

  // Leaves the current state (when there is one), stores `state` and enters
  // it. A state outside the table is stored but has no handler.
  void ChangeState(int32_t state);
  int32_t GetState() const { return state_; }

 protected:
  void SetStateTable(const Handler* table, int32_t count) {
    table_ = table;
    stateCount_ = count;
  }

 private:
  void CallHandler(int32_t phase);

  int32_t state_ = -1;
  const Handler* table_ = nullptr;
  int32_t stateCount_ = 0;
};
