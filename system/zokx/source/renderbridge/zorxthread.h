// The render bridge's threads, events, recursive locks and sleep, on the
// render engine's threads and the os layer.
#pragma once

#include <atomic>
#include <cstdint>

#include "rxthread.h"

namespace os {
class Event;
class CriticalSection;
}  // namespace os

// Starts a named thread through rxStartThread with the affinity mask
// 1 << core for cores 0-8 and no mask otherwise. 1 on success, 0 when the
// thread cannot be created. The reserved argument is not used.
int zorxCreateThread(rxThread* thread, os::ThreadEntry entry, void* argument, int priority,
                     uint32_t stackSize, int reserved, const char* name, int core);
// Joins a started thread (rxJoinThread); nothing for a thread never started.
void zorxJoinThread(rxThread* thread);
void zorxCloseThread(rxThread* thread);

// Auto-reset event, initially unsignalled.
struct zorxEvent {
  os::Event* event = nullptr;
};
void zorxCreateEvent(zorxEvent* event);
void zorxDestroyEvent(zorxEvent* event);
void zorxSetEvent(zorxEvent* event);
// Waits without time-out.
void zorxWaitEvent(zorxEvent* event);

// Recursive lock: the owner thread may enter again; the platform section is
// entered only when the caller does not own the lock already.
struct zorxLock {
  os::CriticalSection* section = nullptr;
  std::atomic<uint64_t> owner{0};  // os::CurrentThreadId of the owner, 0 none
  int32_t depth = 0;               // touched by the owner only
};
void zorxCreateRecursiveLock(zorxLock* lock);
void zorxDestroyRecursiveLock(zorxLock* lock);
void zorxRecursiveLock(zorxLock* lock);
void zorxRecursiveUnlock(zorxLock* lock);

// Sleeps the calling thread (os::Sleep, so a fake clock applies).
void zorxSleep(uint32_t milliseconds);
