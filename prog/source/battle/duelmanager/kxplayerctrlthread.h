#pragma once
// The worker thread ("PlayerCtrlThread") that runs one character's two
// heaviest per-frame steps. The main thread stores a step number with an
// atomic exchange and signals the start event; the worker runs the step and
// signals the done event. The step word and the quit flag are the only
// shared words; the idle event (set while no handed-over step runs) lets
// another control thread wait for this one's step to finish.

#include <atomic>
#include <cstdint>

#include "os/os.h"
#include "renderbridge/zorxthread.h"
#include "std/zokxthread.h"

class kxPlayer;

class kxPlayerCtrlThread : public zokxThread {
 public:
  static constexpr int32_t kStepNone = 0;
  static constexpr int32_t kStepAnmAndMove = 1;
  static constexpr int32_t kStepAfterCollision = 2;
  static constexpr uint32_t kMatrixStackEntries = 10;

  // Captures the creating thread's current heap for the worker.
  explicit kxPlayerCtrlThread(kxPlayer* chara);
  // Waits for the thread to end (it must have been told to quit).
  ~kxPlayerCtrlThread() override;

  void Run(void* argument) override;

  // Main thread: hands a step to the worker.
  void RequestStep(int32_t step);
  // Main thread: when a step is handed over, waits for it and clears it.
  void WaitStep();
  // Main thread: tells the worker to leave its loop.
  void RequestQuit();
  // Another control thread: waits until the step last handed to this one
  // has finished (at once when none runs).
  void WaitStepFinished() { idle_.Wait(); }
  // The control thread the caller runs on; null on every other thread.
  static kxPlayerCtrlThread* GetCurrent();

  int32_t GetStep() const { return step_.load(); }
  int32_t GetSide() const { return side_; }
  void SetSide(int32_t side) { side_ = side; }
  kxPlayer* GetCharacter() const { return chara_; }

 private:
  std::atomic<int32_t> step_{0};
  std::atomic<int32_t> quit_{0};
  zorxEvent start_;
  zorxEvent done_;
  // Manual reset: reset when a step is handed over, set when it finished.
  os::Event idle_{true, true};
  kxPlayer* chara_;
  int32_t heapId_;
  int32_t side_ = -1;
};
