#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "os/os.h"
#include "renderbridge/zorxthread.h"
#include "std/zokxthread.h"

namespace {

class GatedThread : public zokxThread {
 public:
  ~GatedThread() override { Close(); }
  void Run(void* argument) override {
    seenArgument = argument;
    running.Set();
    release.Wait();
    // Uses a good share of the 64 KiB stack, as engine workers may.
    volatile char scratch[16 * 1024];
    for (size_t i = 0; i < sizeof(scratch); i += 512) scratch[i] = static_cast<char>(i);
  }
  void* seenArgument = nullptr;
  os::Event running;
  os::Event release;
};

void WaitForState(const zokxThread& thread, int32_t state) {
  while (thread.GetState() != state) std::this_thread::yield();
}

TEST(ZokxThread, WalksThroughItsStates) {
  GatedThread thread;
  EXPECT_EQ(thread.GetState(), zokxThread::kIdle);
  EXPECT_EQ(thread.GetPriority(), -1);
  thread.Close();  // idle: nothing to close
  EXPECT_EQ(thread.GetState(), zokxThread::kIdle);

  int argument = 0;
  ASSERT_EQ(thread.Start(&argument, 5, "Tgbin load request"), 1);
  thread.running.Wait();
  EXPECT_EQ(thread.GetState(), zokxThread::kRunning);
  EXPECT_EQ(thread.GetPriority(), 5);
  EXPECT_EQ(thread.seenArgument, &argument);

  thread.release.Set();
  WaitForState(thread, zokxThread::kFinished);
  thread.Close();
  EXPECT_EQ(thread.GetState(), zokxThread::kClosed);
  thread.Close();
  EXPECT_EQ(thread.GetState(), zokxThread::kClosed);
}

TEST(ZokxThread, CloseWaitsForARunningThread) {
  GatedThread thread;
  ASSERT_EQ(thread.Start(nullptr, 0, "gated"), 1);
  thread.running.Wait();
  thread.release.Set();
  thread.Close();  // must join, whether or not Run has returned yet
  EXPECT_EQ(thread.GetState(), zokxThread::kClosed);
}

TEST(ZokxThread, BaseRunDoesNothingAndDestructionCloses) {
  zokxThread* thread = new zokxThread;
  ASSERT_EQ(thread->Start(nullptr, 5, "empty"), 1);
  delete thread;  // joins the thread of the empty Run
}

struct Counter {
  zokxCriticalSection section;
  long value = 0;
};

uint32_t AddUnderLock(void* argument) {
  Counter* counter = static_cast<Counter*>(argument);
  for (int i = 0; i < 20000; ++i) {
    zokxScopedLock lock(&counter->section);
    lock.Lock();
    counter->section.Lock();  // recursive for the owner
    ++counter->value;
    counter->section.Unlock();
  }  // the guard unlocks when it goes out of scope
  return 0;
}

TEST(ZokxCriticalSection, EnabledSectionExcludesOtherThreadsAndIsRecursive) {
  Counter counter;
  counter.section.Enable();
  zorxThread threads[4];
  for (zorxThread& t : threads) ASSERT_EQ(zorxCreateThread(&t, &AddUnderLock, &counter, 0, 0, 0, "adder", -1), 1);
  for (zorxThread& t : threads) zorxJoinThread(&t);
  EXPECT_EQ(counter.value, 4 * 20000);
  counter.section.Disable();
}

uint32_t LockAndLeave(void* argument) {
  zokxCriticalSection* section = static_cast<zokxCriticalSection*>(argument);
  section->Lock();
  section->Unlock();
  return 7;
}

TEST(ZokxCriticalSection, DisabledSectionDoesNotBlockAnotherThread) {
  zokxCriticalSection section;
  section.Lock();  // not enabled yet: no effect
  zorxThread other;
  ASSERT_EQ(zorxCreateThread(&other, &LockAndLeave, &section, 0, 0, 0, "other", -1), 1);
  EXPECT_EQ(zorxJoinThreadResult(&other), 7u);
  section.Unlock();

  section.Enable();
  section.Disable();
  EXPECT_FALSE(section.IsEnabled());
  section.Lock();
  ASSERT_EQ(zorxCreateThread(&other, &LockAndLeave, &section, 0, 0, 0, "other", -1), 1);
  EXPECT_EQ(zorxJoinThreadResult(&other), 7u);
}

TEST(ZokxScopedLock, LocksOnlyWhenAskedAndOnlyOnce) {
  zokxCriticalSection section;
  section.Enable();
  {
    zokxScopedLock lock(&section);
    EXPECT_FALSE(lock.IsHeld());
    lock.Lock();
    lock.Lock();  // held already: no second lock
    EXPECT_TRUE(lock.IsHeld());
    lock.Unlock();
    lock.Unlock();
    EXPECT_FALSE(lock.IsHeld());
    lock.Lock();
  }
  // Had the guard left a lock behind, this thread would block for ever.
  zorxThread other;
  ASSERT_EQ(zorxCreateThread(&other, &LockAndLeave, &section, 0, 0, 0, "other", -1), 1);
  EXPECT_EQ(zorxJoinThreadResult(&other), 7u);
  section.Disable();
}

uint32_t UnlockFromOtherThread(void* argument) {
  zorxRecursiveUnlock(static_cast<struct zorxRecursiveLock*>(argument));
  return 0;
}

TEST(ZorxRecursiveLock, CountsDepthForTheOwnerAndIgnoresExtraUnlocks) {
  struct zorxRecursiveLock lock;
  zorxInitRecursiveLock(&lock);
  zorxRecursiveLock(&lock);
  zorxRecursiveLock(&lock);
  EXPECT_EQ(lock.depth, 2);
  zorxThread other;
  ASSERT_EQ(zorxCreateThread(&other, &UnlockFromOtherThread, &lock, 0, 0, 0, "unlocker", -1), 1);
  zorxJoinThread(&other);
  EXPECT_EQ(lock.depth, 2) << "only the holder may unlock";
  EXPECT_EQ(lock.owner.load(), static_cast<uint32_t>(os::CurrentThreadId()));
  zorxRecursiveUnlock(&lock);
  EXPECT_EQ(lock.owner.load(), static_cast<uint32_t>(os::CurrentThreadId()));
  zorxRecursiveUnlock(&lock);
  EXPECT_EQ(lock.owner.load(), 0u);
  zorxRecursiveUnlock(&lock);  // nothing held: nothing happens
  EXPECT_EQ(lock.depth, 0);
  zorxDestroyLock(&lock);
}

struct EventPair {
  zorxEvent go;
  zorxEvent done;
};

uint32_t Echo(void* argument) {
  EventPair* pair = static_cast<EventPair*>(argument);
  zorxWaitEvent(&pair->go);
  zorxSetEvent(&pair->done);
  return 3;
}

TEST(ZorxThread, StartsJoinsAndSignalsEvents) {
  EventPair pair;
  zorxCreateEvent(&pair.go);
  zorxCreateEvent(&pair.done);
  zorxThread thread;
  zorxInitThread(&thread);
  EXPECT_EQ(zorxJoinThreadResult(&thread), 0u) << "never started";
  ASSERT_EQ(zorxCreateThread(&thread, &Echo, &pair, 5, 0x10000, 0, "a long bridge thread name", -1), 1);
  EXPECT_EQ(thread.started, 1);
  EXPECT_STREQ(zorxThreadName(&thread), "a long bridge thread name");
  zorxSetEvent(&pair.go);
  zorxWaitEvent(&pair.done);
  EXPECT_EQ(zorxJoinThreadResult(&thread), 3u);
  EXPECT_EQ(thread.thread.handle, nullptr);
  EXPECT_EQ(thread.started, 1) << "a joined thread stays marked as started";
  zorxCloseThread(&thread);
  zorxDestroyEvent(&pair.go);
  zorxDestroyEvent(&pair.done);
}

}  // namespace
