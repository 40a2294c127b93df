#pragma once
// The building blocks every status-condition class is assembled from: the
// clocks (a duration with its since-begin clock, or the counted end rule of
// the seals and snails), the once-only start, the tick component with the
// class's parameter access, the period test of the periodic-damage classes
// and the guard that ends the class's look when the condition goes; and the
// frame arithmetic they share.
//
// Time: a request argument that counts frames is a number of duel frames
// (30 a second); it becomes fps x n / 30 engine frames, computed in single
// precision and truncated. Elapsed times are engine frames of the duel's
// normal clock (it stands during a time stop and a battle direction),
// rounded up to whole duel frames where they are reported.

#include <cstdint>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/health/kxhealthcondition.h"

class kxPlayer;

// Engine frames per duel frame: fps / 30, at least 1.
int32_t kxHealthFramesPerDuelFrame();
// `engineFrames` rounded up to whole duel frames.
int32_t kxHealthRoundUp(int32_t engineFrames);
// The whole part of an argument as an unsigned count: negative and NaN
// values count as 0, values beyond the range as its largest value.
uint32_t kxHealthWholeUnsigned(float value);
// The whole part as a signed count (NaN counts as 0), kept within int32.
int32_t kxHealthWholeSigned(float value);
// The engine frames of `duelFrames` duel frames: the whole part of
// fps x n x (1/30) in single precision (kept within int32).
int32_t kxHealthEngineFrames(uint32_t duelFrames);
// args[index] for 0..4, 0.0 otherwise.
float kxHealthArg(const kxHealthRequestHolder& holder, int32_t index);
// The tick gate: the judge runs a round and has recorded no result for it,
// and (with `noDirection`) no battle direction runs.
bool kxHealthGateOpen(bool noDirection);
// The owner's ground state is not airborne.
bool kxHealthIsOwnerOnGround(const kxPlayer* owner);
// Counters stay within 0..2147483646.
int32_t kxHealthSaturatingAdd(int32_t count, int32_t amount);

// The clocks of the held, timed and tick classes: `durationTimer` runs for
// the duration of argument `durationArg` (none when it is -1),
// `sinceBeginTimer` without one.
class kxHealthDuration {
 public:
  kxHealthDuration(const kxHealthRequestHolder* holder, int32_t durationArg)
      : holder_(holder), durationArg(durationArg) {}
  virtual ~kxHealthDuration() = default;

  // The duration in engine frames (-1: never expires). One that starts on
  // the second engine frame of a duel frame at 60 fps is a frame shorter,
  // so that it still ends on a duel-frame boundary.
  int32_t GetDurationFrames() const;
  // Both clocks start now.
  void Start();
  // `durationTimer` again from now with the duration of the current request.
  void RestartDuration() { durationTimer.Start(GetDurationFrames(), 0); }
  // The rounded-up elapsed frames of each clock.
  int32_t GetElapsedFrames() const { return kxHealthRoundUp(durationTimer.GetElapsed(0)); }
  int32_t GetSinceBeginFrames() const { return kxHealthRoundUp(sinceBeginTimer.GetElapsed(0)); }
  bool IsExpired() const { return durationTimer.IsExpired(); }

 private:
  const kxHealthRequestHolder* holder_;

 public:
  kxDuelTimer durationTimer;
  kxDuelTimer sinceBeginTimer;
  int32_t durationArg;
};

// The counted end rule of the seals and the snails: `count` frames against
// the limit in argument `limitArg`. The count moves by the class's own
// steps; IsDone notes whether the clock moved since the last call
// (`advanced`), so a frame is counted on the step after the clock moved.
class kxHealthFrameCounter {
 public:
  explicit kxHealthFrameCounter(const kxHealthRequestHolder* holder) : holder_(holder) {}
  virtual ~kxHealthFrameCounter() = default;

  // The clock starts now and the count from 0.
  void Start();
  // Whether the count reached the limit (the whole part of the argument; a
  // limit of 0 ends at the first test).
  bool IsDone();
  void Add(int32_t amount) { count = kxHealthSaturatingAdd(count, amount); }

 private:
  const kxHealthRequestHolder* holder_;

 public:
  kxDuelTimer sinceBeginTimer;
  int32_t limitArg = 0;
  int32_t count = -1;
  int32_t lastElapsed = -1;
  int32_t advanced = 0;
};

// The guarded start: the clock (a kxHealthDuration or a
// kxHealthFrameCounter) starts once; End clears `started` again.
template <class Clock>
class kxHealthStartPart {
 public:
  template <class... Args>
  explicit kxHealthStartPart(const kxHealthRequestHolder* holder, Args... args) : clock(holder, args...) {}
  virtual ~kxHealthStartPart() = default;

  void StartOnce() {
    if (started != 0) return;
    started = 1;
    clock.Start();
  }

  int32_t started = 0;
  Clock clock;
};

// A class's tick effect and its parameter access. By default the tick does
// nothing, every parameter is 0.0 and the class seals nothing.
class kxHealthTick {
 public:
  explicit kxHealthTick(const kxHealthRequestHolder* holder) : holder_(holder) {}
  virtual ~kxHealthTick() = default;

  virtual void Tick(int32_t flag) { (void)flag; }
  virtual float GetParam(int32_t index) const {
    (void)index;
    return 0.0f;
  }
  virtual int32_t GetSealKind() const { return 0; }

 protected:
  kxPlayer* Owner() const { return holder_->owner; }
  float Arg(int32_t index) const { return kxHealthArg(*holder_, index); }

  const kxHealthRequestHolder* holder_;
};

// The period test of the periodic-damage classes: the period is argument
// `periodArg` in duel frames; it passes every period from the clock's 0,
// never while a battle direction or a time stop runs, and never for a
// period of 0 frames.
class kxHealthPeriod {
 public:
  explicit kxHealthPeriod(const kxHealthRequestHolder* holder) : holder_(holder) {}
  virtual ~kxHealthPeriod() = default;

  // `elapsed`: the rounded-up elapsed frames of the class's clock.
  bool Passes(int32_t elapsed) const;

 private:
  const kxHealthRequestHolder* holder_;

 public:
  int32_t periodArg = 1;
};

// Ends the class's damage look (a kind of kxPlayerDamageExpression, -1 for
// none) when the condition is destroyed, whether or not it began. End and
// the classes whose looks come and go use it too.
class kxHealthLookGuard {
 public:
  kxHealthLookGuard(const kxHealthRequestHolder* holder, int32_t look) : holder_(holder), look_(look) {}
  virtual ~kxHealthLookGuard() { EndLook(); }
  kxHealthLookGuard(const kxHealthLookGuard&) = delete;
  kxHealthLookGuard& operator=(const kxHealthLookGuard&) = delete;

  void BeginLook() const;
  void EndLook() const;
  int32_t GetLook() const { return look_; }

 private:
  const kxHealthRequestHolder* holder_;
  int32_t look_;
};
