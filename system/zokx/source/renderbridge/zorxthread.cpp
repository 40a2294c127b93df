#include "renderbridge/zorxthread.h"

#include "os/os.h"

int zorxCreateThread(rxThread* thread, os::ThreadEntry entry, void* argument, int priority,
                     uint32_t stackSize, int /*reserved*/, const char* name, int core) {
  const uint64_t mask = (core >= 0 && core <= 8) ? (uint64_t{1} << core) : 0;
  const int result = rxStartThread(thread, entry, argument, mask, priority, stackSize, name);
  thread->started = result;
  return result;
}

void zorxJoinThread(rxThread* thread) {
  if (thread->started) rxJoinThread(thread);
}

void zorxCloseThread(rxThread* thread) { rxCloseThread(thread); }

void zorxCreateEvent(zorxEvent* event) { event->event = new os::Event(false, false); }

void zorxDestroyEvent(zorxEvent* event) {
  delete event->event;
  event->event = nullptr;
}

void zorxSetEvent(zorxEvent* event) { event->event->Set(); }

void zorxWaitEvent(zorxEvent* event) { event->event->Wait(); }

void zorxCreateRecursiveLock(zorxLock* lock) {
  lock->section = new os::CriticalSection;
  lock->owner.store(0);
  lock->depth = 0;
}

void zorxDestroyRecursiveLock(zorxLock* lock) {
  delete lock->section;
  lock->section = nullptr;
}

void zorxRecursiveLock(zorxLock* lock) {
  const uint64_t self = os::CurrentThreadId();
  if (lock->owner.load() != self) lock->section->Lock();
  ++lock->depth;
  lock->owner.store(self);
}

void zorxRecursiveUnlock(zorxLock* lock) {
  if (lock->depth <= 0) return;
  if (--lock->depth == 0) {
    lock->owner.store(0);
    lock->section->Unlock();
  }
}

void zorxSleep(uint32_t milliseconds) { os::Sleep(milliseconds); }
