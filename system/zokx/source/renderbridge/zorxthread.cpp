#include "renderbridge/zorxthread.h"

#include "os/os.h"
#include "renderbridge/zorxdrawstate.h"

namespace {

// What a new thread runs, handed over by its creator and freed by the thread.
struct StartBlock {
  zorxThreadEntry entry;
  void* argument;
};

// Every bridge thread has a draw state for the whole life of its function,
// so it can record drawing at once.
uint32_t zorxThreadMain(void* argument) {
  StartBlock* block = static_cast<StartBlock*>(argument);
  zorxInitThreadDrawState(0);
  const uint32_t result = block->entry(block->argument);
  delete block;
  zorxReleaseThreadDrawState();
  return result;
}

}  // namespace

void zorxInitThread(zorxThread* thread) {
  thread->thread = rxThread{};
  thread->started = 0;
}

int zorxCreateThread(zorxThread* thread, zorxThreadEntry entry, void* argument, int priority, uint32_t stackSize,
                     int /*reserved*/, const char* name, int core) {
  const uint64_t mask = (static_cast<unsigned>(core) <= 8u) ? (uint64_t{1} << core) : 0;
  auto* block = new StartBlock{entry, argument};
  if (!rxStartThread(&thread->thread, &zorxThreadMain, block, nullptr, mask, priority, stackSize, name)) {
    delete block;
    return 0;
  }
  thread->thread.started = true;
  thread->started = 1;
  return 1;
}

uint32_t zorxJoinThreadResult(zorxThread* thread) {
  if (!thread->started) return 0;
  return rxJoinThread(&thread->thread);
}

void zorxJoinThread(zorxThread* thread) { zorxJoinThreadResult(thread); }

void zorxCloseThread(zorxThread* thread) { rxCloseThread(&thread->thread); }

const char* zorxThreadName(const zorxThread* thread) { return rxGetThreadName(&thread->thread); }

void zorxCreateEvent(zorxEvent* event) { rxCreateEvent(&event->holder, nullptr); }
void zorxDestroyEvent(zorxEvent* event) { rxDestroyEvent(&event->holder); }
void zorxSetEvent(zorxEvent* event) { rxSetEvent(&event->holder); }
void zorxWaitEvent(zorxEvent* event) { rxWaitEvent(&event->holder); }

void zorxSleep(uint32_t milliseconds) { rxSleep(milliseconds); }

namespace {
thread_local uint64_t t_zorxTimeBase = 0;
}  // namespace

int64_t zorxGetTime() { return static_cast<int64_t>(os::NowMicroseconds() - t_zorxTimeBase); }

void zorxSetTimeBase() { t_zorxTimeBase = os::NowMicroseconds(); }

void zorxInitRecursiveLock(struct zorxRecursiveLock* lock) {
  rxCreateCriticalSection(&lock->section);
  lock->owner.store(0);
  lock->depth = 0;
}

void zorxDestroyLock(struct zorxRecursiveLock* lock) { rxDestroyCriticalSection(&lock->section); }

void zorxRecursiveLock(struct zorxRecursiveLock* lock) {
  const uint32_t self = static_cast<uint32_t>(os::CurrentThreadId());
  if (lock->owner.load() != self) rxEnterCriticalSection(&lock->section);
  ++lock->depth;
  lock->owner.store(self);
}

void zorxRecursiveUnlock(struct zorxRecursiveLock* lock) {
  if (lock->depth <= 0 || lock->owner.load() != static_cast<uint32_t>(os::CurrentThreadId())) return;
  if (--lock->depth == 0) {
    lock->owner.store(0);
    rxLeaveCriticalSection(&lock->section);
  }
}
