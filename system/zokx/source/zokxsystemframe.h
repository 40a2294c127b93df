#pragma once
// Frame pacing: the frame sleeps for the rest of its target only while the
// last 15 recorded frame times stay below 15 targets, so after slow frames
// the following fast ones run unslowed until the average is back on target.
// Time base and sleep are the os layer's (a fake clock in tests).

#include <cstdint>

class zokxFramePacer {
 public:
  static constexpr int kRing = 15;
  // How a waiting frame of a free-running run waits: at most the
  // milliseconds given, less once what the game waits for may have come.
  using Waiter = void (*)(uint32_t milliseconds);

  // Paces one frame for the display interval (60-Hz periods per frame);
  // returns the milliseconds slept.
  uint32_t Pace(uint32_t displayInterval);
  uint32_t Sum() const { return sum_; }
  // Free running: Pace never sleeps and records every frame as one display
  // interval long, so that frame counts, not the clock, drive the game
  // (headless runs).
  void SetFreeRunning(bool on) { freeRunning_ = on; }
  bool IsFreeRunning() const { return freeRunning_; }
  // The current frame waits on another machine (the opponent's input, its
  // answer in a hand-shake). Free running, such a frame waits through the
  // waiter, which ends it once the answer may be there, and a run of
  // consecutive waiting frames keeps the frame interval: the n-th frame of
  // the run ends no sooner than n - 1 targets and no later than n targets
  // after the run began. The first wait then ends as soon as the answer
  // comes (a lockstep battle runs at the pace of the slower game), while a
  // wait that the game counts in frames lasts its time however often the
  // other machine sends, and a game that waits takes no processor time from
  // the one it waits for.
  void MarkWaiting() { waiting_ = true; }
  // Null: the os layer's sleep.
  void SetWaiter(Waiter waiter) { waiter_ = waiter; }
  // Frames marked waiting since the start.
  int64_t WaitingFrames() const { return waitingFrames_; }

 private:
  bool started_ = false;
  bool freeRunning_ = false;
  bool waiting_ = false;
  Waiter waiter_ = nullptr;
  int64_t waitingFrames_ = 0;
  // The current run of waiting frames: its frames so far and its start.
  uint32_t waitRun_ = 0;
  uint64_t waitRunStart_ = 0;
  uint64_t previous_ = 0;
  uint32_t ring_[kRing] = {};
  uint32_t sum_ = 0;
  int index_ = 0;
};
