#include "app/rxplatform.h"
#include "base/rxthread.h"

#include "os/os.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {
class RxThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { rxPlatformStart(rxPlatformParams()); }
  void TearDown() override { rxPlatformStop(); }
};

struct Handshake {
  rxEvent started;
  rxEvent proceed;
  std::atomic<int> value{0};
};

std::uint32_t WaitThenAnswer(void* arg) {
  auto* h = static_cast<Handshake*>(arg);
  rxSetEvent(&h->started);
  rxWaitEvent(&h->proceed);
  h->value.store(7);
  return 42;
}

TEST_F(RxThreadTest, NamedThreadRunsAndJoinsWithItsExitCode) {
  Handshake h;
  rxCreateEvent(&h.started, "ignored");
  rxCreateEvent(&h.proceed, nullptr);
  rxThread* thread = nullptr;
  rxCreateThreadObject(&thread);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(thread->handle, nullptr);

  ASSERT_TRUE(rxCreateThread(&thread, WaitThenAnswer, "GPUResourceDestroyThread", &h, 0x10000, 0, 0));
  rxWaitEvent(&h.started);
  // The engine keeps the whole name; the system shows its first 15 bytes.
  EXPECT_STREQ(rxGetThreadName(thread), "GPUResourceDestroyThread");
  char shown[64] = {};
  ASSERT_TRUE(os::SystemThreadName(thread->handle, shown, sizeof(shown)));
  EXPECT_STREQ(shown, "GPUResourceDest");

  EXPECT_EQ(h.value.load(), 0);
  EXPECT_NE(rxSetEvent(&h.proceed), 0);
  EXPECT_EQ(rxJoinThread(thread), 42u);
  EXPECT_EQ(h.value.load(), 7);
  EXPECT_EQ(thread->handle, nullptr);
  EXPECT_EQ(rxJoinThread(thread), 0u) << "nothing attached any more";

  rxDestroyThreadObject(&thread);
  EXPECT_EQ(thread, nullptr);
  rxDestroyEvent(&h.started);
  rxDestroyEvent(&h.proceed);
  EXPECT_EQ(h.started.event, nullptr);
}

TEST_F(RxThreadTest, ThreadTablesSelectByTheLowSixteenBits) {
  EXPECT_EQ(rxGetThreadAffinityEntry(0x10000), ~std::uint64_t{0});
  EXPECT_EQ(rxGetThreadAffinityEntry(63), ~std::uint64_t{0});
  EXPECT_EQ(rxGetThreadStackEntry(0x10005), 0u);
  // Past the 64 entries: no affinity rather than a read outside the table.
  EXPECT_EQ(rxGetThreadAffinityEntry(64), 0u);
  EXPECT_EQ(rxGetThreadStackEntry(0xFFFF), 0u);
}

struct PriorityProbe {
  rxEvent running;
  rxEvent release;
};

std::uint32_t SignalAndWait(void* arg) {
  auto* p = static_cast<PriorityProbe*>(arg);
  rxSetEvent(&p->running);
  rxWaitEvent(&p->release);
  return 0;
}

// Runs on a below-normal thread and starts a thread with the caller's
// priority; returns that thread's niceness.
std::uint32_t StartChildWithCallersPriority(void*) {
  PriorityProbe probe;
  rxCreateEvent(&probe.running, nullptr);
  rxCreateEvent(&probe.release, nullptr);
  rxThread child;
  rxStartThread(&child, SignalAndWait, &probe, nullptr, 0, kRxPriorityOfCaller, 0, "child");
  rxWaitEvent(&probe.running);
  const int niceness = os::ThreadNiceness(child.handle);
  rxSetEvent(&probe.release);
  rxJoinThread(&child);
  rxDestroyEvent(&probe.running);
  rxDestroyEvent(&probe.release);
  return static_cast<std::uint32_t>(niceness);
}

TEST_F(RxThreadTest, PriorityIndexFiveTakesTheCallersPriority) {
  PriorityProbe probe;
  rxCreateEvent(&probe.running, nullptr);
  rxCreateEvent(&probe.release, nullptr);
  rxThread below;
  ASSERT_TRUE(rxStartThread(&below, SignalAndWait, &probe, nullptr, 0, kRxPriorityBelowNormal, 0, "below"));
  rxWaitEvent(&probe.running);
  const int belowNiceness = os::ThreadNiceness(below.handle);
  rxSetEvent(&probe.release);
  rxJoinThread(&below);
  ASSERT_GT(belowNiceness, 0) << "below normal runs at a higher niceness";

  rxThread parent;
  ASSERT_TRUE(
      rxStartThread(&parent, StartChildWithCallersPriority, nullptr, nullptr, 0, kRxPriorityBelowNormal, 0, "parent"));
  EXPECT_EQ(static_cast<int>(rxJoinThread(&parent)), belowNiceness);
  rxDestroyEvent(&probe.running);
  rxDestroyEvent(&probe.release);
}

TEST_F(RxThreadTest, CriticalSectionIsRecursiveAndExcludesOtherThreads) {
  struct Shared {
    rxCriticalSection lock;
    long counter = 0;
  } shared;
  rxCreateCriticalSection(&shared.lock);
  ASSERT_NE(shared.lock.section, nullptr);
  rxEnterCriticalSection(&shared.lock);
  rxEnterCriticalSection(&shared.lock);
  rxLeaveCriticalSection(&shared.lock);
  rxLeaveCriticalSection(&shared.lock);

  auto work = [](void* arg) -> std::uint32_t {
    auto* s = static_cast<Shared*>(arg);
    for (int i = 0; i < 10000; ++i) {
      rxEnterCriticalSection(&s->lock);
      ++s->counter;
      rxLeaveCriticalSection(&s->lock);
    }
    return 0;
  };
  rxThread a, b;
  ASSERT_TRUE(rxStartThread(&a, work, &shared, nullptr, 0, 0, 0, "worker-a"));
  ASSERT_TRUE(rxStartThread(&b, work, &shared, nullptr, 0, 0, 0, "worker-b"));
  rxJoinThread(&a);
  rxJoinThread(&b);
  EXPECT_EQ(shared.counter, 20000);
  rxDestroyCriticalSection(&shared.lock);
  EXPECT_EQ(shared.lock.section, nullptr);
}

TEST_F(RxThreadTest, EventsAreAutoReset) {
  rxEvent e;
  rxCreateEventWithState(&e, true);
  rxWaitEvent(&e);  // signalled at creation: returns at once and resets
  EXPECT_FALSE(e.event->WaitFor(0));
  rxSetEvent(&e);
  EXPECT_TRUE(e.event->WaitFor(0));
  EXPECT_FALSE(e.event->WaitFor(0));
  rxDestroyEvent(&e);
}
}  // namespace
