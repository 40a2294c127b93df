#pragma once
// Frame pacing: the frame sleeps for the rest of its target only while the
// last 15 recorded frame times stay below 15 targets, so after slow frames
// the following fast ones run unslowed until the average is back on target.
// Time base and sleep are the os layer's (a fake clock in tests).

#include <cstdint>

class zokxFramePacer {
 public:
  static constexpr int kRing = 15;
  // Paces one frame for the display interval (60-Hz periods per frame);
  // returns the milliseconds slept.
  uint32_t Pace(uint32_t displayInterval);
  uint32_t Sum() const { return sum_; }
  // Free running: Pace never sleeps and records every frame as one display
  // interval long, so that frame counts, not the clock, drive the game
  // (headless runs on the null device).
  void SetFreeRunning(bool on) { freeRunning_ = on; }
  bool IsFreeRunning() const { return freeRunning_; }

 private:
  bool started_ = false;
  bool freeRunning_ = false;
  uint64_t previous_ = 0;
  uint32_t ring_[kRing] = {};
  uint32_t sum_ = 0;
  int index_ = 0;
};
