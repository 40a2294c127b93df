#pragma once
// The online check: a thread "kxNetOnlineCheckThread" that watches the
// machine's internet connection (the network layer's connected state, and
// when that is lost one forced check until it comes back), and the main
// thread's check that the player is logged on to the game service. The flags
// the thread shares with the main thread are atomics.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "renderbridge/zorxthread.h"

class kxNetOnlineCheck {
 public:
  static constexpr int32_t kNotLoggedOn = 15;
  static constexpr uint32_t kStackSize = 8 * 1024;
  // The status word after a failed forced check.
  static constexpr int32_t kFailedStatus = 3000;

  kxNetOnlineCheck();
  ~kxNetOnlineCheck();
  kxNetOnlineCheck(const kxNetOnlineCheck&) = delete;
  kxNetOnlineCheck& operator=(const kxNetOnlineCheck&) = delete;

  // Stops a running thread, clears the flags and starts the thread again.
  void Start();
  void Stop();
  // Re-assigns the pads when player 0 has none and checks the log-on.
  void Update();
  bool IsFinished() const { return done_.load() != 0; }
  bool HasFailed() const { return logOnError_ != 0; }
  bool IsOffline() const { return offline_.load() != 0; }
  bool IsThreadStarted() const { return threadStarted_ != 0; }
  int32_t GetStatus() const { return status_.load(); }

  // The thread's rounds until the stop request.
  void Run();

  // The pause between two rounds of the thread (tests make it 0).
  static void SetRoundPause(uint32_t milliseconds);

 private:
  std::atomic<int32_t> done_{0};
  std::atomic<int32_t> offline_{0};
  int32_t threadStarted_ = 0;
  std::atomic<int32_t> stop_{0};
  int32_t logOnError_ = 0;
  std::atomic<int32_t> status_{0};
  zorxThread thread_;
  std::mutex wakeLock_;
  std::condition_variable wake_;
};
