#pragma once
// A task owner driven by a table of named states. Each frame the runner
// calls the pre-update hook; when a change was requested it runs the leave
// step of the current state, makes the requested state current, clears the
// frame counter of the state and runs the enter step of the new one; then it
// runs the begin hook, the update step of the current state and the end
// hook, and counts the frame. A step may run the runner of its own object
// again (a track acting on every key already due): the nested run counts
// its frame before the outer one does. A step
// requests the next state with RequestState, so the switch takes effect at
// the start of the next frame. Absent steps are skipped. A state may also
// have a draw step, which RunDraw calls for the current state (a draw task of
// the owner).

#include <cstdint>

#include "kxtask.h"

class kxStateTableTask : public kxTaskBase {
 public:
  using Step = void (*)(kxStateTableTask* self);
  struct State {
    const char* name;
    Step enter;
    Step update;
    Step leave;
    Step draw;
  };

  // The table must outlive the object. Starts with no current state (-1)
  // and state 0 requested, so the first RunStates enters state 0.
  kxStateTableTask(const State* table, int32_t stateCount);
  explicit kxStateTableTask(int heapId, const State* table, int32_t stateCount);

  // One frame of the runner.
  void RunStates();
  // The current state's draw step (none before the first RunStates).
  void RunDraw();
  void RequestState(int32_t index);

  int32_t GetState() const { return current_; }
  int32_t GetRequestedState() const { return next_; }
  bool IsChangeRequested() const { return changeRequested_ != 0; }
  int32_t GetStateCount() const { return stateCount_; }
  // Name of the current state, or null when there is none.
  const char* GetStateName() const;
  int32_t GetFramesInState() const { return framesInState_; }
  int32_t GetTotalFrames() const { return totalFrames_; }

 protected:
  virtual void PreUpdate() {}
  // After a change (when one was requested), before the current state's
  // update step.
  virtual void BeginStep() {}
  // After the current state's update step.
  virtual void EndStep() {}

 private:
  bool IsValid(int32_t index) const { return index >= 0 && index < stateCount_; }

  int32_t stateCount_;
  const State* table_;
  int32_t current_ = -1;
  int32_t next_ = 0;
  int32_t changeRequested_ = 1;
  int32_t framesInState_ = 0;
  int32_t totalFrames_ = 0;
};
