#include "renderbridge/zorxthread.h"

#include "os/os.h"

int zorxCreateThread(rxThread* thread, rxThreadEntry entry, void* argument, int priority,
                     uint32_t stackSize, int /*reserved*/, const char* name, int core) {
  const uint64_t mask = (core >= 0 && core <= 8) ? (uint64_t{1} << core) : 0;
  const bool started = rxStartThread(thread, entry, argument, nullptr, mask, priority, stackSize, name);
  thread->started = started;
  return started ? 1 : 0;
}

void zorxJoinThread(rxThread* thread) {
  if (thread->started) rxJoinThread(thread);
}

void zorxCloseThread(rxThread* thread) { rxCloseThread(thread); }

void zorxCreateEvent(zorxEvent* event) { rxCreateEvent(&event->event, nullptr); }
void zorxDestroyEvent(zorxEvent* event) { rxDestroyEvent(&event->event); }
void zorxSetEvent(zorxEvent* event) { rxSetEvent(&event->event); }
void zorxWaitEvent(zorxEvent* event) { rxWaitEvent(&event->event); }

void zorxCreateRecursiveLock(zorxLock* lock) {
  rxCreateCriticalSection(&lock->section);
  lock->owner.store(0);
  lock->depth = 0;
}

void zorxDestroyRecursiveLock(zorxLock* lock) { rxDestroyCriticalSection(&lock->section); }

void zorxRecursiveLock(zorxLock* lock) {
  const uint64_t self = os::CurrentThreadId();
  if (lock->owner.load() != self) rxEnterCriticalSection(&lock->section);
  ++lock->depth;
  lock->owner.store(self);
}

void zorxRecursiveUnlock(zorxLock* lock) {
  if (lock->depth <= 0 || lock->owner.load() != os::CurrentThreadId()) return;
  if (--lock->depth == 0) {
    lock->owner.store(0);
    rxLeaveCriticalSection(&lock->section);
  }
}

void zorxSleep(uint32_t milliseconds) { rxSleep(milliseconds); }
