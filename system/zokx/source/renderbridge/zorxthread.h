// The render bridge's threads, events, recursive locks and sleep, built on
// the render engine's platform calls.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/rxthread.h"

// Starts a named thread through rxStartThread with the affinity mask
// 1 << core for cores 0-8 and no mask otherwise; marks the object started.
// 1 on success, 0 when the thread cannot be created. The reserved argument is
// not used.
int zorxCreateThread(rxThread* thread, rxThreadEntry entry, void* argument, int priority,
                     uint32_t stackSize, int reserved, const char* name, int core);
// Joins a started thread (rxJoinThread); nothing for a thread never started.
void zorxJoinThread(rxThread* thread);
// rxCloseThread.
void zorxCloseThread(rxThread* thread);

// Auto-reset event, initially unsignalled.
struct zorxEvent {
  rxEvent event;
};
void zorxCreateEvent(zorxEvent* event);
void zorxDestroyEvent(zorxEvent* event);
void zorxSetEvent(zorxEvent* event);
// Waits without time-out.
void zorxWaitEvent(zorxEvent* event);

// Recursive lock: the platform section is entered only when the caller does
// not own the lock already; the owner counts its depth.
struct zorxLock {
  rxCriticalSection section;
  std::atomic<uint64_t> owner{0};  // thread id of the owner, 0 none
  int32_t depth = 0;               // touched by the owner only
};
void zorxCreateRecursiveLock(zorxLock* lock);
void zorxDestroyRecursiveLock(zorxLock* lock);
void zorxRecursiveLock(zorxLock* lock);
void zorxRecursiveUnlock(zorxLock* lock);

// Sleeps the calling thread.
void zorxSleep(uint32_t milliseconds);
