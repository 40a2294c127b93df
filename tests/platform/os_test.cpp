#include "os/os.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Probe {
  std::atomic<int> runs{0};
  void* seenArgument = nullptr;
  os::Event started;
  os::Event release;
};

uint32_t ProbeEntry(void* argument) {
  Probe* probe = static_cast<Probe*>(argument);
  probe->seenArgument = argument;
  probe->runs.fetch_add(1);
  probe->started.Set();
  probe->release.Wait();
  return 42;
}

TEST(OsThread, RunsOnlyAfterResumeAndReturnsExitCode) {
  Probe probe;
  os::Thread* thread = os::CreateThread(&ProbeEntry, &probe, {"probe"});
  ASSERT_NE(thread, nullptr);
  EXPECT_FALSE(probe.started.WaitFor(0));
  os::ResumeThread(thread);
  probe.started.Wait();
  probe.release.Set();
  EXPECT_EQ(os::JoinThread(thread), 42u);
  EXPECT_EQ(os::JoinThread(thread), 42u) << "a second join returns the same code";
  EXPECT_EQ(probe.runs.load(), 1);
  EXPECT_EQ(probe.seenArgument, &probe);
  os::DestroyThread(thread);
}

TEST(OsThread, JoinWithoutResumeNeverRunsTheEntry) {
  Probe probe;
  os::Thread* thread = os::CreateThread(&ProbeEntry, &probe, {"never"});
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(os::JoinThread(thread), 0u);
  EXPECT_EQ(probe.runs.load(), 0);
  os::DestroyThread(thread);

  // Destroying a thread that was never resumed or joined must not hang.
  os::DestroyThread(os::CreateThread(&ProbeEntry, &probe, {}));
  EXPECT_EQ(probe.runs.load(), 0);
}

TEST(OsThread, KeepsFullNameAndShowsFifteenBytesToTheSystem) {
  Probe probe;
  const char* name = "TASKMANAGER_SUB_THREAD";
  os::ThreadParams params;
  params.name = name;
  params.stackSize = 0x10000;
  os::Thread* thread = os::CreateThread(&ProbeEntry, &probe, params);
  ASSERT_NE(thread, nullptr);
  os::ResumeThread(thread);
  probe.started.Wait();
  EXPECT_STREQ(os::ThreadName(thread), name);
  char shown[32];
  ASSERT_TRUE(os::SystemThreadName(thread, shown, sizeof(shown)));
  EXPECT_EQ(std::string(shown), std::string(name, 15));
  probe.release.Set();
  os::JoinThread(thread);
  os::DestroyThread(thread);
}

uint32_t CurrentCpu(void*) { return static_cast<uint32_t>(sched_getcpu()); }

TEST(OsThread, AffinityMaskPinsTheThread) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
  int cpu = 0;
  while (cpu < 64 && !CPU_ISSET(cpu, &allowed)) ++cpu;
  if (cpu == 64) GTEST_SKIP() << "no allowed processor below 64";
  os::ThreadParams params;
  params.affinityMask = uint64_t{1} << cpu;
  os::Thread* thread = os::CreateThread(&CurrentCpu, nullptr, params);
  ASSERT_NE(thread, nullptr);
  os::ResumeThread(thread);
  EXPECT_EQ(os::JoinThread(thread), static_cast<uint32_t>(cpu));
  os::DestroyThread(thread);
}

uint32_t Nothing(void*) { return 0; }

TEST(OsThread, PriorityIndexesThatLowerPriorityMapToNiceness) {
  errno = 0;
  const int creator = getpriority(PRIO_PROCESS, 0);
  if (creator != 0) GTEST_SKIP() << "test process already runs with niceness " << creator;
  // Raising priority needs privileges, so only the lowering indexes are
  // checked exactly; the creator's index keeps the creator's niceness.
  struct Case {
    int priority;
    int niceness;
  } cases[] = {
      {os::kPriorityNormal, 0}, {os::kPriorityBelowNormal, 5}, {os::kPriorityLowest, 10}, {os::kPriorityOfCreator, 0}};
  for (const Case& c : cases) {
    os::ThreadParams params;
    params.priority = c.priority;
    os::Thread* thread = os::CreateThread(&Nothing, nullptr, params);
    ASSERT_NE(thread, nullptr);
    os::ResumeThread(thread);
    os::JoinThread(thread);
    EXPECT_EQ(os::ThreadNiceness(thread), c.niceness) << "priority index " << c.priority;
    os::DestroyThread(thread);
  }
}

TEST(OsEvent, AutoResetReleasesOneWaitAndManualResetStays) {
  os::Event autoReset;
  EXPECT_FALSE(autoReset.WaitFor(0));
  autoReset.Set();
  EXPECT_TRUE(autoReset.WaitFor(0));
  EXPECT_FALSE(autoReset.WaitFor(0)) << "the wait consumed the signal";

  os::Event manual(true, true);
  EXPECT_TRUE(manual.WaitFor(0));
  EXPECT_TRUE(manual.WaitFor(0));
  manual.Reset();
  EXPECT_FALSE(manual.WaitFor(0));
}

struct Handshake {
  os::Event ping;
  os::Event pong;
  int rounds = 0;
};

uint32_t PingPong(void* argument) {
  Handshake* h = static_cast<Handshake*>(argument);
  for (int i = 0; i < 100; ++i) {
    h->ping.Wait();
    ++h->rounds;
    h->pong.Set();
  }
  return 0;
}

TEST(OsEvent, WakesAWaiterOnAnotherThreadEveryTime) {
  Handshake h;
  os::Thread* thread = os::CreateThread(&PingPong, &h, {"pingpong"});
  ASSERT_NE(thread, nullptr);
  os::ResumeThread(thread);
  for (int i = 0; i < 100; ++i) {
    h.ping.Set();
    h.pong.Wait();
  }
  os::JoinThread(thread);
  os::DestroyThread(thread);
  EXPECT_EQ(h.rounds, 100);
}

struct LockProbe {
  os::CriticalSection* section;
  bool tryResult = true;
};

uint32_t TryFromOtherThread(void* argument) {
  LockProbe* probe = static_cast<LockProbe*>(argument);
  probe->tryResult = probe->section->TryLock();
  if (probe->tryResult) probe->section->Unlock();
  return 0;
}

bool OtherThreadCanLock(os::CriticalSection& section) {
  LockProbe probe{&section};
  os::Thread* thread = os::CreateThread(&TryFromOtherThread, &probe, {});
  os::ResumeThread(thread);
  os::JoinThread(thread);
  os::DestroyThread(thread);
  return probe.tryResult;
}

TEST(OsCriticalSection, IsRecursiveForTheOwnerAndExcludesOthers) {
  os::CriticalSection section;
  section.Lock();
  section.Lock();
  EXPECT_TRUE(section.TryLock());
  section.Unlock();
  section.Unlock();
  EXPECT_FALSE(OtherThreadCanLock(section)) << "still held once";
  section.Unlock();
  EXPECT_TRUE(OtherThreadCanLock(section));
}

// The id is kept per thread after the first ask: it must stay the thread's
// own, never 0, and differ from any other living thread's.
TEST(OsThreadId, StaysPerThreadAndDiffersBetweenLivingThreads) {
  const uint64_t mine = os::CurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(os::CurrentThreadId(), mine);
  uint64_t first = 0, second = 0;
  std::thread other([&] {
    first = os::CurrentThreadId();
    second = os::CurrentThreadId();
  });
  other.join();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, mine);
  EXPECT_EQ(os::CurrentThreadId(), mine);
}

TEST(OsClock, RealClocksAreMonotonicAndAgree) {
  const uint64_t us0 = os::NowMicroseconds();
  const uint64_t ms = os::NowMilliseconds();
  const uint64_t us1 = os::NowMicroseconds();
  EXPECT_LE(us0, us1);
  EXPECT_LE(us0 / 1000, ms);
  EXPECT_LE(ms, us1 / 1000);
}

struct SleepLog {
  std::vector<uint32_t> durations;
  static void Record(void* self, uint32_t ms) { static_cast<SleepLog*>(self)->durations.push_back(ms); }
};

TEST(OsClock, FakeClockReplacesClocksAndSleepWhileItLives) {
  {
    os::FakeClock clock(5000);
    SleepLog log;
    clock.SetSleepObserver(&SleepLog::Record, &log);
    EXPECT_EQ(os::NowMicroseconds(), 5000u);
    EXPECT_EQ(os::NowMilliseconds(), 5u);
    clock.AdvanceMicroseconds(1500);
    EXPECT_EQ(os::NowMicroseconds(), 6500u);
    os::Sleep(33);
    os::Sleep(1);
    EXPECT_EQ(os::NowMicroseconds(), 6500u + 34000u);
    EXPECT_EQ(clock.SleepCalls(), 2u);
    EXPECT_EQ(clock.SleptMilliseconds(), 34u);
    EXPECT_EQ(log.durations, (std::vector<uint32_t>{33, 1}));
    clock.AdvanceMilliseconds(2);
    EXPECT_EQ(clock.Microseconds(), 42500u);
  }
  // The real monotonic clock is back (it is far past the fake's 42 ms).
  EXPECT_GT(os::NowMicroseconds(), 42500u);
}

// Clock hooks on the remover's stack, as a test's fake clock is, read by a
// thread that keeps asking the time and sleeping (as the render bridge's
// tick thread does): once the hooks are removed no call is left inside
// them, so they may end with the remover's scope.
struct StackHooks {
  os::ClockHooks hooks;
  std::atomic<bool> removed{false};
  std::atomic<int>* callsAfterRemoval = nullptr;
  static void Check(void* self) {
    auto* h = static_cast<StackHooks*>(self);
    // Some time inside the call, with the remover running meanwhile.
    for (int i = 0; i < 4; ++i) std::this_thread::yield();
    if (h->removed.load()) h->callsAfterRemoval->fetch_add(1);
  }
  static uint64_t Now(void* self) {
    Check(self);
    return 1000;
  }
  static void DoSleep(void* self, uint32_t) { Check(self); }
};

TEST(OsClock, RemovedHooksHaveNoCallLeftInThem) {
  std::atomic<int> callsAfterRemoval{0};
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> reads{0};
  std::thread reader([&] {
    while (!stop.load()) {
      os::NowMicroseconds();
      os::Sleep(0);
      reads.fetch_add(1);
    }
  });
  for (int round = 0; round < 3000; ++round) {
    StackHooks h;
    h.callsAfterRemoval = &callsAfterRemoval;
    h.hooks.nowMicroseconds = &StackHooks::Now;
    h.hooks.sleepMilliseconds = &StackHooks::DoSleep;
    h.hooks.context = &h;
    os::SetClockHooks(&h.hooks);
    // The reader goes through these hooks before they are removed.
    const uint64_t before = reads.load();
    while (reads.load() < before + 2) std::this_thread::yield();
    os::SetClockHooks(nullptr);
    h.removed.store(true);
    // Replacing hooks waits for their calls as well: a fake clock made and
    // dropped in the scope.
    if (round % 2 == 0) {
      os::FakeClock clock;
    }
  }
  stop.store(true);
  reader.join();
  EXPECT_EQ(callsAfterRemoval.load(), 0);
}

TEST(OsPages, ReservesWritableRoundedPagesAndCountsThem) {
  const size_t before = os::ReservedPageBytes();
  EXPECT_EQ(os::ReservePages(0), nullptr);
  void* block = os::ReservePages(100);
  ASSERT_NE(block, nullptr);
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % page, 0u);
  EXPECT_EQ(os::ReservedPageBytes() - before, page);
  std::memset(block, 0xAB, page);
  os::ReleasePages(block, 100);
  EXPECT_EQ(os::ReservedPageBytes(), before);
  os::ReleasePages(nullptr, 100);
}

TEST(OsPages, InjectedFailuresFollowTheGivenSuccesses) {
  os::InjectReserveFailures(1, 2);
  std::vector<bool> got;
  std::vector<void*> blocks;
  for (int i = 0; i < 4; ++i) {
    void* block = os::ReservePages(4096);
    got.push_back(block != nullptr);
    if (block) blocks.push_back(block);
  }
  for (void* block : blocks) os::ReleasePages(block, 4096);
  EXPECT_EQ(got, (std::vector<bool>{true, false, false, true}));

  os::InjectReserveFailures(0, 1);
  os::InjectReserveFailures(0, 0);  // turned off again
  void* block = os::ReservePages(4096);
  EXPECT_NE(block, nullptr);
  os::ReleasePages(block, 4096);
}

}  // namespace
