#pragma once
// The common base of the game's menu screens: an open/close state machine
// over the UI screen base (1 open start, 2 opening, 3 open, 4 closing,
// 5 closed, each with its own step), an active flag that the open screen
// reads before it takes input, a closing flag and the result its owner
// reads once the screen is closed.
//
// Ctrl runs the current state's step, then the elements and child screens.
// An open request enters state 2 (opening), a close request state 4;
// subclasses that play an opening of their own enter state 1 instead.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxUiCmnBase : public kxUiObjectBase {
 public:
  enum CmnState : int32_t {
    kCmnIdle = 0,
    kCmnOpenStart = 1,
    kCmnOpening = 2,
    kCmnOpen = 3,
    kCmnClosing = 4,
    kCmnClosed = 5,
  };

  // No frame tasks: driven by an owner.
  kxUiCmnBase() = default;
  kxUiCmnBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName, int32_t drawPriority,
              uint32_t drawMask)
      : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiCmnBase() override = default;

  // The state's step, then the elements and the child screens.
  void Ctrl() override;
  // State idle, inactive, not closing, result 0.
  void ResetState() override;
  // 0 enters opening (state 2), 1 closing (state 4); other kinds change
  // nothing.
  void RequestOpenClose(int32_t kind) override;

  virtual void SetActive(bool on) { active_ = on ? 1 : 0; }
  bool IsActive() const { return active_ != 0; }
  void SetResult(int32_t result) { result_ = result; }
  int32_t GetResult() const { return result_; }
  bool IsClosing() const { return closing_ != 0; }

 protected:
  // One step of each state; the base's steps change nothing.
  virtual void StateOpenStart() {}
  virtual void StateOpening() {}
  virtual void StateOpen() {}
  virtual void StateClosing() {}
  void SetState(int32_t next) { state = next; }

  int32_t active_ = 0;
  int32_t closing_ = 0;
  int32_t result_ = 0;
};
