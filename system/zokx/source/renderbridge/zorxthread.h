// The render bridge's named threads, auto-reset events, sleep and the
// recursive lock that guards its shared tables, on the render engine's
// platform calls.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/rxthread.h"

// Entry of a bridge thread; its result is the thread's exit code.
using zorxThreadEntry = rxThreadEntry;

// A thread record. Records that extend it add their fields after it.
struct zorxThread {
  rxThread thread;      // the render engine's record; no handle when none
  int32_t started = 0;  // 1 once created; stays 1 after a join
};

void zorxInitThread(zorxThread* thread);
// Starts a named thread, created suspended and then resumed, with the
// affinity mask 1 << core for cores 0-8 and none otherwise, the priority
// index (0 normal, 1 below normal, 2 above normal, 3 lowest, 4 highest,
// 5 the creator's) and the stack size (0: default). 1 on success; 0 when the
// system cannot create the thread. The reserved argument is not used.
int zorxCreateThread(zorxThread* thread, zorxThreadEntry entry, void* argument, int priority, uint32_t stackSize,
                     int reserved, const char* name, int core);
// When started: waits without time-out for the end and closes the handle.
void zorxJoinThread(zorxThread* thread);
// The same, returning the exit code; 0 for a thread never started.
uint32_t zorxJoinThreadResult(zorxThread* thread);
// Closes the handle unless there is none (a running thread is waited for).
void zorxCloseThread(zorxThread* thread);
// The name the thread was created with ("" without a thread).
const char* zorxThreadName(const zorxThread* thread);

// Auto-reset event, initially unsignalled.
struct zorxEvent {
  rxEvent holder;
};
void zorxCreateEvent(zorxEvent* event);
void zorxDestroyEvent(zorxEvent* event);
void zorxSetEvent(zorxEvent* event);
// Waits without time-out.
void zorxWaitEvent(zorxEvent* event);

// Sleeps the calling thread.
void zorxSleep(uint32_t milliseconds);

// The calling thread's clock in microseconds, counted from the base that
// thread last set (from the clock's start until it sets one). Only the
// difference of two readings on one thread means anything. Follows the
// operating system's clock, fake clocks included.
int64_t zorxGetTime();
// Makes the current time the calling thread's base.
void zorxSetTimeBase();

// Recursive lock: the platform section is entered only when the caller does
// not own the lock already; the owner counts its depth. Only the holding
// thread may unlock. (The operation of the same name takes the lock, so the
// type is written `struct zorxRecursiveLock` after it.)
struct zorxRecursiveLock {
  rxCriticalSection section;
  std::atomic<uint32_t> owner{0};  // thread id of the holder, 0 when free
  int32_t depth = 0;               // touched by the holder only
};
void zorxInitRecursiveLock(struct zorxRecursiveLock* lock);
void zorxDestroyLock(struct zorxRecursiveLock* lock);
void zorxRecursiveLock(struct zorxRecursiveLock* lock);
void zorxRecursiveUnlock(struct zorxRecursiveLock* lock);
// Holds a recursive lock for a scope.
class zorxRecursiveLockScope {
 public:
  explicit zorxRecursiveLockScope(struct zorxRecursiveLock* lock) : lock_(lock) { zorxRecursiveLock(lock_); }
  ~zorxRecursiveLockScope() { zorxRecursiveUnlock(lock_); }
  zorxRecursiveLockScope(const zorxRecursiveLockScope&) = delete;
  zorxRecursiveLockScope& operator=(const zorxRecursiveLockScope&) = delete;

 private:
  struct zorxRecursiveLock* lock_;
};
