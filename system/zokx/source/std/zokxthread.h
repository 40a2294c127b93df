// The engine's worker-thread object, switchable recursive lock and its guard.
#pragma once

#include <atomic>
#include <cstdint>

#include "renderbridge/zorxthread.h"

// A named thread that runs one virtual operation. States: 0 idle, 1 running,
// 2 finished (Run returned), 3 closed.
class zokxThread {
 public:
  enum State : int32_t { kIdle = 0, kRunning = 1, kFinished = 2, kClosed = 3 };
  static constexpr uint32_t kStackSize = 0x10000;

  zokxThread();
  // Closes the thread. Derived classes whose Run uses their own members call
  // Close in their own destructor, so the thread ends before they go away.
  virtual ~zokxThread();
  zokxThread(const zokxThread&) = delete;
  zokxThread& operator=(const zokxThread&) = delete;

  // The thread's work; the base does nothing.
  virtual void Run(void* argument);

  // Starts the thread with a 64 KiB stack, no processor affinity, the
  // priority index and the name. Returns the platform's result (1 on
  // success); the state stays 0 on failure.
  int Start(void* argument, int priority, const char* name);
  // From state 1 or 2: waits without time-out for the thread to end, closes
  // it, state 3. Otherwise nothing.
  void Close();

  int32_t GetState() const { return state_.load(); }
  int32_t GetPriority() const { return priority_; }

  // Sleeps the calling thread.
  static void Sleep(uint32_t milliseconds);

 private:
  static uint32_t Entry(void* self);

  zokxThread* self_ = nullptr;
  void* argument_ = nullptr;
  zorxThread thread_;
  std::atomic<int32_t> state_{kIdle};
  int32_t priority_ = -1;
};

// A recursive lock that does nothing until enabled. Owners enable it right
// after construction and disable it before destruction.
class zokxCriticalSection {
 public:
  zokxCriticalSection();
  virtual ~zokxCriticalSection();
  zokxCriticalSection(const zokxCriticalSection&) = delete;
  zokxCriticalSection& operator=(const zokxCriticalSection&) = delete;

  void Enable() { enabled_.store(1); }
  void Disable() {
    int32_t on = 1;
    enabled_.compare_exchange_strong(on, 0);
  }
  bool IsEnabled() const { return enabled_.load() == 1; }

  // Enter / leave the lock while enabled; otherwise nothing.
  void Lock();
  void Unlock();

 private:
  struct zorxRecursiveLock lock_;
  std::atomic<int32_t> enabled_{0};
};

// A guard for a section: it locks only when asked, and unlocks on
// destruction when it still holds the section.
class zokxScopedLock {
 public:
  explicit zokxScopedLock(zokxCriticalSection* section, int32_t held = 0) : section_(section), held_(held) {}
  ~zokxScopedLock() { Unlock(); }
  zokxScopedLock(const zokxScopedLock&) = delete;
  zokxScopedLock& operator=(const zokxScopedLock&) = delete;

  void Lock();
  void Unlock();
  bool IsHeld() const { return held_ != 0; }

 private:
  zokxCriticalSection* section_;
  int32_t held_;
};
