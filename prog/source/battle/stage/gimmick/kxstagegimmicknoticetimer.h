#pragma once
// The notice countdown of the boot-style gimmicks: steps 1, 2 and 3 each
// show their notice (0, 1, 2) and last a little more than 45 ticks of 1/30
// s; step 3 then becomes step 4, which shows nothing. Starting it shows
// notice 0 with the notice sound. The countdown is done once step 3 has
// run for more than 30 ticks, and in step 4. Its owner decides what a
// notice is (a banner, a voice line) through the notice callback.

#include <cstdint>

class kxStageGimmickNoticeTimer {
 public:
  using NoticeFn = void (*)(void* owner, int32_t notice);
  // Ticks a step lasts (exceeded), and the ticks of step 3 after which the
  // countdown is done (exceeded).
  static constexpr int32_t kStepTicks = 45;
  static constexpr int32_t kDoneTicks = 30;
  // The gimmick sound played with the first notice.
  static constexpr int32_t kStartSound = 43;

  // Frames 0, step 0 (not running); the owner stays.
  void Clear() {
    frames = 0;
    step = 0;
  }
  void SetOwner(void* owner, NoticeFn notice) {
    owner_ = owner;
    notice_ = notice;
  }
  // Step 1: notice 0 and the start sound.
  void Start();
  // One update: the frames count on; a step past its time moves on (and
  // shows the next notice). Nothing while not running (step 0).
  void Step();
  bool IsDone() const;

  // Updates counted in the current step (frames of the running rate).
  int32_t frames = 0;
  int32_t step = 0;

 private:
  void Notice(int32_t notice) const;

  void* owner_ = nullptr;
  NoticeFn notice_ = nullptr;
};
