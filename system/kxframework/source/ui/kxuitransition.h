#pragma once
// The open and close progress of windows and bars: a value runs from 0 to a
// maximum over `steps` frames while opening and back to 0 while closing.
// Owners derive from it, turn each value into opacity, scale or position in
// OnProgress, and call Step once per frame from their control step.
// Phases: 0 opening, 1 opened, 2 closing, 3 closed.

#include <cstdint>

#include "kxupdatestatetable.h"

class kxUiTransition {
 public:
  enum Phase : int32_t { kOpening = 0, kOpened = 1, kClosing = 2, kClosed = 3 };

  // Requests opening: the first Step opens.
  kxUiTransition();
  virtual ~kxUiTransition() = default;
  kxUiTransition(const kxUiTransition&) = delete;
  kxUiTransition& operator=(const kxUiTransition&) = delete;

  // Restarts opening from 0 at the next step, from any phase.
  void Open();
  // Requests closing unless closing or closed already.
  void Close();
  // Requests a phase directly, skipping the ones before it (its enter
  // handler runs at the next step).
  void RequestPhase(int32_t phase) { Request(phase); }
  // One frame of the phase machine.
  void Step();
  // The pending phase when one is requested, else the current one; -1
  // before the first step when nothing is requested.
  int32_t GetPhase() const;

  void SetSteps(int32_t count) { steps = count; }
  int32_t GetSteps() const { return steps; }
  float GetProgress() const { return progress; }
  void SetMaximum(float value) { maximum = value; }
  float GetMaximum() const { return maximum; }

 protected:
  friend class kxUiTransitionTable;

  virtual void OnProgress(float value) { (void)value; }
  virtual void EnterOpening();
  virtual void StepOpening();
  virtual void EnterOpened();
  virtual void EnterClosing();
  virtual void StepClosing();
  virtual void EnterClosed();
  virtual void OnOpenRequested() {}
  virtual void OnCloseRequested() {}
  virtual void OnOpeningEntered() {}
  virtual void OnOpenStep() {}
  virtual void OnOpenedEntered() {}
  virtual void OnClosingEntered() {}
  virtual void OnCloseStep() {}
  virtual void OnClosedEntered() {}

  void Request(int32_t phase) { table.requested = table.FindFirst(phase); }

  kxStateTable table;
  int32_t counter = 0;
  int32_t steps = 5;
  float progress = 0.0f;
  float maximum = 1.0f;
};
