#include "renderbridge/zorxthread.h"

#include "os/os.h"

void zorxInitThread(zorxThread* thread) {
  thread->handle = nullptr;
  thread->started = 0;
}

int zorxCreateThread(zorxThread* thread, zorxThreadEntry entry, void* argument, int priority,
                     uint32_t stackSize, int /*reserved*/, const char* name, int core) {
  os::ThreadParams params;
  params.name = name;
  params.affinityMask = (static_cast<unsigned>(core) <= 8u) ? (uint64_t{1} << core) : 0;
  params.priority = (priority >= 0 && priority <= 5) ? priority : os::kPriorityNormal;
  params.stackSize = stackSize;
  os::Thread* handle = os::CreateThread(entry, argument, params);
  if (handle == nullptr) return 0;
  thread->handle = handle;
  thread->started = 1;
  os::ResumeThread(handle);
  return 1;
}

uint32_t zorxJoinThreadResult(zorxThread* thread) {
  if (!thread->started || thread->handle == nullptr) return 0;
  const uint32_t code = os::JoinThread(thread->handle);
  os::DestroyThread(thread->handle);
  thread->handle = nullptr;
  return code;
}

void zorxJoinThread(zorxThread* thread) { zorxJoinThreadResult(thread); }

void zorxCloseThread(zorxThread* thread) {
  if (thread->handle == nullptr) return;
  os::DestroyThread(thread->handle);
  thread->handle = nullptr;
}

const char* zorxThreadName(const zorxThread* thread) {
  return thread->handle ? os::ThreadName(thread->handle) : "";
}

void zorxCreateEvent(zorxEvent* event) { event->event = new os::Event(false, false); }

void zorxDestroyEvent(zorxEvent* event) {
  delete event->event;
  event->event = nullptr;
}

void zorxSetEvent(zorxEvent* event) { event->event->Set(); }

void zorxWaitEvent(zorxEvent* event) { event->event->Wait(); }

void zorxSleep(uint32_t milliseconds) { os::Sleep(milliseconds); }

void zorxInitRecursiveLock(struct zorxRecursiveLock* lock) {
  lock->section = new os::CriticalSection;
  lock->owner.store(0);
  lock->depth = 0;
}

void zorxDestroyLock(struct zorxRecursiveLock* lock) {
  delete lock->section;
  lock->section = nullptr;
}

void zorxRecursiveLock(struct zorxRecursiveLock* lock) {
  const uint32_t self = static_cast<uint32_t>(os::CurrentThreadId());
  if (lock->owner.load() != self) lock->section->Lock();
  ++lock->depth;
  lock->owner.store(self);
}

void zorxRecursiveUnlock(struct zorxRecursiveLock* lock) {
  if (lock->depth <= 0 || lock->owner.load() != static_cast<uint32_t>(os::CurrentThreadId())) return;
  if (--lock->depth == 0) {
    lock->owner.store(0);
    lock->section->Unlock();
  }
}
