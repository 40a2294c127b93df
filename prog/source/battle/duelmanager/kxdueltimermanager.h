#pragma once
// The duel's frame clocks, its two freezes (hit-stop pauses requested by
// attacks and effects) and its slow-motion period. The all-frames clock is
// the duel frame counter the rest of the game reads (even and odd duel
// frames); the normal clock stands while time is stopped and the
// time-stopped clock runs only then. kxDuelTimer measures durations on them.

#include <cstdint>

class kxDuelTimeStopManager;

// Slow-motion factor of the duel (1.0 normal), read by everything that
// advances with the duel; the timer manager writes it.
extern float kxDuelSpeedRate;

// Durations in the animation time unit (1/3000 s) that actions wait for:
// one second, half a second and a quarter second.
constexpr int32_t kxAnmTimeOneSecond = 3000;
constexpr int32_t kxAnmTimeHalfSecond = kxAnmTimeOneSecond / 2;
constexpr int32_t kxAnmTimeQuarterSecond = kxAnmTimeOneSecond / 4;

class kxDuelTimerManager {
 public:
  // A freeze: a pending request (flag and length) and the running countdown.
  // The countdown keeps going down after it runs out; below 1 means no
  // freeze.
  struct Freeze {
    int32_t requested = 0;
    int32_t requestedFrames = -1;
    int32_t countdown = -1;
  };
  struct SlowMotion {
    int32_t active = 0;
    int32_t requested = 0;
    int32_t requestedFrames = -1;
    float requestedRate = 1.0f;
    int32_t countdown = -1;
    float rate = 1.0f;
  };

  virtual ~kxDuelTimerManager() = default;

  // The time stop whose state decides which clock runs (the duel manager's).
  void SetTimeStopManager(const kxDuelTimeStopManager* timeStop) { timeStop_ = timeStop; }
  // Both freezes idle, slow motion off, clocks back to 0 and the duel at
  // normal speed.
  void Reset();
  // The task "kxDuelTimerManager::Update" (priority 51), one step before the
  // duel manager's update.
  void Update();

  // A freeze of `frames` frames, accepted when forced or when both the
  // running countdown and the pending request are shorter.
  void RequestStopA(int32_t frames, bool force);
  void RequestStopB(int32_t frames, bool force);
  // Both freezes cleared (a battle direction that takes the duel over).
  void ClearFreezes();
  // Slow motion at `rate` for `frames` duel steps from the next update.
  void SetSlowMotion(float rate, int32_t frames);
  // Slow motion ends at the next update.
  void CancelSlowMotion();

  // The clocks: 0 normal frames, otherwise normal plus time-stopped frames.
  int32_t GetClock(int32_t clock) const { return clock == 0 ? normalFrames : normalFrames + timeStoppedFrames; }
  int32_t GetFrameCount() const { return allFrames; }
  // The current duel's clocks; -1 without a duel manager.
  static int32_t GetNow(int32_t clock);
  static int32_t GetDuelFrameCount();

  Freeze stopA;
  Freeze stopB;
  SlowMotion slow;
  int32_t allFrames = 0;
  int32_t normalFrames = 0;
  int32_t timeStoppedFrames = 0;

 private:
  const kxDuelTimeStopManager* timeStop_ = nullptr;

  static void Request(Freeze& f, int32_t frames, bool force);
  static void Step(Freeze& f);
};

// A duration measured on one of the duel clocks.
class kxDuelTimer {
 public:
  virtual ~kxDuelTimer() = default;

  // Starts now on `clock` (0 normal, otherwise normal plus time-stopped);
  // a duration of -1 never expires.
  void Start(int32_t duration, int32_t clock);
  // -1 when not started; else the frames since the start on `clock`.
  int32_t GetElapsed(int32_t clock) const;
  bool IsExpired() const { return duration >= 0 && GetElapsed(clock) >= duration; }
  bool IsRunning() const { return start >= 0; }
  void Reset() {
    clock = 0;
    start = -1;
    duration = -1;
  }

  int32_t start = -1;
  int32_t duration = -1;
  int32_t clock = 0;
};
