#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kernel_fixture.h"
#include "kxeventmanager.h"

namespace {

struct Received {
  const void* listener;
  kxEventRecord record;
};

// A listener that records every event it receives.
struct Recorder {
  std::vector<Received>* log;
  std::function<void(const kxEventRecord&)> onEvent;
  static void Receive(void* self, const kxEventRecord* record) {
    auto* r = static_cast<Recorder*>(self);
    r->log->push_back({self, *record});
    if (r->onEvent) r->onEvent(*record);
  }
};

std::vector<uint32_t> Hashes(const std::vector<Received>& log) {
  std::vector<uint32_t> out;
  for (const Received& r : log) out.push_back(r.record.nameHash);
  return out;
}

class EventManagerTest : public ::testing::Test {
 protected:
  kxEventManager events;
  std::vector<Received> log;
  Recorder recorder{&log, nullptr};
  void SetUp() override { events.AddListener(&recorder, &Recorder::Receive); }
  void TearDown() override { events.RemoveListener(&recorder); }
};

}  // namespace

TEST(EventNameHash, IsTheNameCrcAndZeroForNull) {
  EXPECT_EQ(kxEventNameHash("SceneChange"), NameCrc32String("SceneChange"));
  EXPECT_EQ(kxEventNameHash(nullptr), 0u);
}

TEST_F(EventManagerTest, TypedArgumentsFillTheRecord) {
  const kxEventArg prepared[3] = {{0, 7}, {1, 0x3F800000u}, {0, 0xFFFFFFFFu}};
  events.Send(1, -1, 42);
  events.Send(2, -1, 3, -4);
  events.Send(3, -1, 1.5f);
  events.Send(4, -1, 3, prepared);
  events.Send(5, -1);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0].record.argCount, 1u);
  EXPECT_EQ(log[0].record.args[0].type, 0u);
  EXPECT_EQ(static_cast<int32_t>(log[0].record.args[0].value), 42);
  EXPECT_EQ(log[1].record.argCount, 2u);
  EXPECT_EQ(static_cast<int32_t>(log[1].record.args[1].value), -4);
  float f;
  std::memcpy(&f, &log[2].record.args[0].value, sizeof(f));
  EXPECT_EQ(log[2].record.args[0].type, 1u);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(log[3].record.argCount, 3u);
  EXPECT_EQ(log[3].record.args[2].value, 0xFFFFFFFFu);
  EXPECT_EQ(log[3].record.args[3].value, 0u);  // unused slots are zero
  EXPECT_EQ(log[4].record.argCount, 0u);
}

TEST_F(EventManagerTest, NegativeDelayDispatchesAtOnceWithoutTouchingTheQueue) {
  EXPECT_EQ(events.Send(9, 0), 9u);
  EXPECT_EQ(events.Send(10, -1), 0u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].record.nameHash, 10u);
  EXPECT_TRUE(events.GetDispatchedEvents().empty());
  auto* pending = events.GetPendingEvents();
  ASSERT_EQ(pending->size(), 1u);
  EXPECT_EQ((*pending)[0].nameHash, 9u);
  kxDelete(pending);
}

TEST_F(EventManagerTest, DelayedEventsFireOnTheUpdateAfterTheirDelayInSendOrder) {
  // Hash order differs from send order: dispatch follows the send order.
  events.Send(300, 2);
  events.Send(200, 0);
  events.Send(100, 0);
  events.Send(50, 1);
  EXPECT_TRUE(log.empty());
  events.Update();
  EXPECT_EQ(Hashes(log), (std::vector<uint32_t>{200, 100}));
  ASSERT_EQ(events.GetDispatchedEvents().size(), 2u);
  EXPECT_EQ(events.GetDispatchedEvents()[0].nameHash, 200u);
  log.clear();
  // Queued in this frame, due in the same update as 50 of the frame before:
  // the earlier send goes first (a switch and its reverse must not swap).
  events.Send(20, 0);
  events.Update();
  EXPECT_EQ(Hashes(log), (std::vector<uint32_t>{50, 20}));
  log.clear();
  events.Update();
  EXPECT_EQ(Hashes(log), (std::vector<uint32_t>{300}));
  log.clear();
  events.Update();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(events.GetDispatchedEvents().empty());
}

TEST_F(EventManagerTest, DisabledUpdatesNeitherCountNorDispatch) {
  events.Send(1, 1);
  events.SetEnabled(0);
  events.Update();
  events.Update();
  EXPECT_TRUE(log.empty());
  events.SetEnabled(1);
  events.Update();
  EXPECT_TRUE(log.empty());
  events.Update();
  EXPECT_EQ(Hashes(log), (std::vector<uint32_t>{1}));
}

TEST_F(EventManagerTest, CancelsApplyAfterTheNextUpdatesDispatch) {
  kxEventRecord cancel{};
  cancel.nameHash = 7;
  events.Send(7, 0);
  events.Send(7, 3);
  events.Send(8, 3);
  events.CancelPendingEvent(cancel);
  events.CancelPendingEvent(cancel);  // consecutive duplicates collapse
  events.Update();                    // the due 7 still fires; the later 7 is removed
  EXPECT_EQ(Hashes(log), (std::vector<uint32_t>{7}));
  auto* pending = events.GetPendingEvents();
  ASSERT_EQ(pending->size(), 1u);
  EXPECT_EQ((*pending)[0].nameHash, 8u);
  kxDelete(pending);

  // With an empty queue the cancellation waits for the next non-empty Update.
  events.ClearPendingEvents();
  log.clear();
  events.CancelPendingEvent(cancel);
  events.Update();
  events.Send(7, 1);
  events.Update();
  events.Update();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, ListenersSeeTheUpdatesDueEventsStillQueued) {
  // While the frame's events are dispatched each listener still finds all of
  // them queued (a side tells a request of its own from the other side's
  // that way); an event a listener sends waits for the next Update.
  std::vector<std::vector<uint32_t>> seen;
  recorder.onEvent = [&](const kxEventRecord& record) {
    zokxVector<kxEventRecord>* pending = events.GetPendingEvents();
    std::vector<uint32_t> hashes;
    for (const kxEventRecord& r : *pending) hashes.push_back(r.nameHash);
    std::sort(hashes.begin(), hashes.end());
    seen.push_back(hashes);
    kxDelete(pending);
    if (record.nameHash == 1) events.Send(9, 0);
  };
  events.Send(1, 0);
  events.Send(2, 0);
  events.Send(3, 2);
  events.Update();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(seen[1], (std::vector<uint32_t>{1, 2, 3, 9}));
  auto* pending = events.GetPendingEvents();
  std::vector<uint32_t> left;
  for (const kxEventRecord& r : *pending) left.push_back(r.nameHash);
  kxDelete(pending);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<uint32_t>{3, 9}));
  events.Update();
  EXPECT_EQ(Hashes(log), (std::vector<uint32_t>{1, 2, 9}));
}

TEST_F(EventManagerTest, ListenersAreCalledInRegistrationOrderAndKeepTheirFirstFunction) {
  // Registered against address order: dispatch must not follow addresses,
  // which differ between the two machines of an online duel.
  Recorder pair[2] = {{&log, nullptr}, {&log, nullptr}};
  events.RemoveListener(&recorder);
  events.AddListener(&pair[1], &Recorder::Receive);
  events.AddListener(&pair[0], &Recorder::Receive);
  events.AddListener(
      &pair[0], +[](void*, const kxEventRecord*) { FAIL() << "second function kept"; });
  events.Send(1, -1);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].listener, &pair[1]);
  EXPECT_EQ(log[1].listener, &pair[0]);
  events.RemoveListener(&pair[0]);
  events.RemoveListener(&pair[1]);
  events.RemoveListener(&pair[1]);  // absent: nothing
}

TEST_F(EventManagerTest, ListenersMayAddOrRemoveListenersDuringDispatch) {
  std::vector<Received> other;
  Recorder a{&other, nullptr}, b{&other, nullptr}, c{&other, nullptr}, late{&other, nullptr};
  // Registration order c, b, a whatever the addresses. The first removes
  // itself and the second and adds a new listener; the third still gets the
  // event, the new one only from the next event on.
  c.onEvent = [&](const kxEventRecord&) {
    events.RemoveListener(&c);
    events.RemoveListener(&b);
    events.AddListener(&late, &Recorder::Receive);
  };
  for (Recorder* r : {&c, &b, &a}) events.AddListener(r, &Recorder::Receive);
  events.Send(5, 0);
  events.Update();
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(other[0].listener, &c);
  EXPECT_EQ(other[1].listener, &a);
  other.clear();
  events.Send(6, -1);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(other[0].listener, &a);
  EXPECT_EQ(other[1].listener, &late);
  // Removed and registered again within one dispatch: keeps its place.
  a.onEvent = [&](const kxEventRecord&) {
    events.RemoveListener(&late);
    events.AddListener(&late, &Recorder::Receive);
  };
  other.clear();
  events.Send(7, -1);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(other[1].listener, &late);
  events.RemoveListener(&a);
  events.RemoveListener(&late);
}

TEST_F(EventManagerTest, EventsQueuedByAListenerWaitForALaterUpdate) {
  recorder.onEvent = [&](const kxEventRecord& record) {
    if (record.nameHash == 1) events.Send(2, 0);
  };
  events.Send(1, 0);
  events.Update();
  EXPECT_EQ(Hashes(log), (std::vector<uint32_t>{1}));
  events.Update();
  EXPECT_EQ(Hashes(log), (std::vector<uint32_t>{1, 2}));
}
