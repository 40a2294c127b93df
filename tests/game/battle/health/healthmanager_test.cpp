#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "duelframe.h"
#include "healthtestsupport.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "zokxrandom.h"

namespace {

using healthtest::HealthFighter;
using healthtest::Request;
using testsupport::DuelFrame;

// The live ids of a manager in map order, one entry per instance.
std::vector<int32_t> LiveIds(const kxHealthManager& m) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < kxHealthManager::kIdCount; ++id)
    for (int32_t n = 0; n < m.GetCount(id); ++n) ids.push_back(id);
  return ids;
}

// A duel with the recording conditions registered and a fighter of side 0
// (not in the duel's side slots) whose manager the test drives.
class HealthManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    healthtest::InstallRecordingFactory();
    fighter.SetSide(0);
    fighter.SetupPlayer();
  }
  void TearDown() override { healthtest::RemoveFactory(); }

  kxHealthManager& health() { return *fighter.GetHealthManager(); }
  // One duel frame: queued events, then the manager's step.
  void Frame() {
    f.DispatchEvents();
    health().Update();
  }
  void Send(const char* name, int32_t side) { kxFramework::Get().eventManager->Send(kxEventNameHash(name), 0, side); }
  void DecideRound() {
    f.Duel().GetDuelParam().GetRule().SetTimeLimit(99);
    f.Duel().SetupJudge();
    f.Duel().GetJudge().BeginRound();
    f.Duel().GetJudge().SetActive();
    f.Fighter(1).koFlag = 1;
    f.Step();
    ASSERT_NE(f.Duel().GetJudge().GetRecord(-1).result, 0);
  }

  DuelFrame f;
  HealthFighter fighter;
};

TEST(HealthManagerRequests, SplitRefusedOrLeavingNoTrace) {
  struct Expect {
    int32_t id, count;
    float arg0;
  };
  struct Case {
    const char* name;
    bool supportBody, roundDecided, noFactory;
    std::vector<kxHealthRequest> requests;
    std::vector<Expect> expected;  // every other id stays inactive
  } const cases[] = {
      {"35 splits into 13 and 14",
       false,
       false,
       false,
       {Request(35, 0.8f, 1.2f, 5, 6, 7)},
       {{13, 1, 0.8f}, {14, 1, 1.2f}}},
      {"a support body keeps only 13",
       true,
       false,
       false,
       {Request(1, 10), Request(13, 0.5f), Request(35, 0.8f, 1.2f), Request(14, 2), Request(52, 30)},
       {{13, 1, 0.5f}}},
      {"after the round's result nothing is added",
       false,
       true,
       false,
       {Request(1, 10), Request(13, 2), Request(35, 1, 1)},
       {}},
      {"ids outside 0..78 and id 0 change nothing",
       false,
       false,
       false,
       {Request(-1, 1), Request(79, 1), Request(1000, 1), Request(0, 1)},
       {}},
      {"without a factory the request is dropped", false, false, true, {Request(1, 10), Request(13, 2)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFrame frame;
    healthtest::InstallRecordingFactory();
    if (c.noFactory) healthtest::RemoveFactory();
    HealthFighter body;
    body.SetSide(0);
    body.isSupport = c.supportBody ? 1 : 0;
    body.SetupPlayer();
    if (c.roundDecided) {
      frame.Duel().GetDuelParam().GetRule().SetTimeLimit(99);
      frame.Duel().SetupJudge();
      frame.Duel().GetJudge().BeginRound();
      frame.Duel().GetJudge().SetActive();
      frame.Fighter(1).koFlag = 1;
      frame.Step();
      ASSERT_NE(frame.Duel().GetJudge().GetRecord(-1).result, 0);
    }
    kxHealthManager& m = *body.GetHealthManager();
    for (const kxHealthRequest& r : c.requests) m.Add(r);
    m.Update();
    std::vector<int32_t> expectedIds;
    for (const Expect& e : c.expected) {
      for (int32_t n = 0; n < e.count; ++n) expectedIds.push_back(e.id);
      EXPECT_FLOAT_EQ(m.GetParamProduct(e.id, 0), e.arg0) << "id " << e.id;
      for (int32_t index = 1; index < 5; ++index) EXPECT_EQ(m.GetParamProduct(e.id, index), 0.0f);
    }
    EXPECT_EQ(LiveIds(m), expectedIds);
    EXPECT_EQ(m.GetPendingCount(), 0);
    for (int32_t id : {-1, 79, 1000}) {
      EXPECT_FALSE(m.IsConditionActive(id));
      EXPECT_EQ(m.GetCount(id), 0);
      EXPECT_EQ(m.GetParamProduct(id, 0), 0.0f);
      EXPECT_EQ(m.GetMaxElapsedFrames(id), 0);
    }
    healthtest::RemoveFactory();
  }
}

TEST_F(HealthManagerTest, IdsOutsideTheTableDoNotTouchRunningConditions) {
  health().Add(Request(1, 10));
  health().Add(Request(13, 2));
  Frame();
  health().Add(Request(13, 3));
  for (int32_t id : {-1, 79, -79, 1 << 20}) {
    health().Remove(id);
    health().RemovePending(id);
  }
  Frame();
  EXPECT_EQ(LiveIds(health()), (std::vector<int32_t>{1, 13, 13}));
}

TEST_F(HealthManagerTest, RepeatedRequestsRefreshOrStack) {
  // Two requests for 1 in one frame: both begin (only live instances are
  // refreshed).
  health().Add(Request(1, 10));
  health().Add(Request(1, 20));
  EXPECT_EQ(health().GetCount(1), 0);  // pending conditions are not counted
  Frame();
  EXPECT_EQ(health().GetCount(1), 2);
  EXPECT_FLOAT_EQ(health().GetParamProduct(1, 0), 200.0f);
  // A later one restarts the oldest and adds nothing.
  health().Add(Request(1, 7));
  EXPECT_EQ(health().GetPendingCount(), 0);
  Frame();
  EXPECT_EQ(health().GetCount(1), 2);
  EXPECT_FLOAT_EQ(health().GetParamProduct(1, 0), 140.0f);
  EXPECT_EQ(health().GetMaxElapsedFrames(1), 2);  // the newer one was not restarted

  // Stacking ids multiply; one Remove ends the oldest.
  health().Add(Request(13, 2.0f));
  Frame();
  health().Add(Request(13, 3.0f));
  Frame();
  EXPECT_EQ(health().GetCount(13), 2);
  EXPECT_FLOAT_EQ(health().GetParamProduct(13, 0), 6.0f);
  health().Remove(13);
  EXPECT_EQ(health().GetCount(13), 1);
  EXPECT_FLOAT_EQ(health().GetParamProduct(13, 0), 3.0f);

  // A class that does not absorb keeps the newest arguments in its oldest
  // instance and still adds one.
  health().Add(Request(16, 1.0f));
  Frame();
  health().Add(Request(16, 5.0f));
  Frame();
  EXPECT_EQ(health().GetCount(16), 2);
  EXPECT_FLOAT_EQ(health().GetParamProduct(16, 0), 25.0f);
}

TEST_F(HealthManagerTest, PrecedenceReplacesRefusesAndToggles) {
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> frames;  // requests per frame
    std::vector<int32_t> live;
  } const cases[] = {
      {"12 live refuses 8", {{12}, {8}}, {12}},
      {"8 live, then 12 ends 8 and is added", {{8}, {12}}, {12}},
      {"7 live, then 6 ends 7", {{7}, {6}}, {6}},
      {"28 with 6 and 12 live ends 6 and is refused", {{6, 12}, {28}}, {12}},
      {"8 then 3 in one frame begins only 3", {{8, 3}}, {3}},
      {"12 pending refuses a later 8 of the frame", {{12, 8}}, {12}},
      {"pending 52 refuses the frame's later requests", {{52, 1, 13, 8}}, {52}},
      {"pending 78 refuses the frame's later requests", {{78, 1}}, {78}},
      {"78 live refuses another 78", {{78}, {78}}, {78}},
      {"a second 34 ends it", {{34}, {34}}, {}},
      {"a third 34 starts it again", {{34}, {34}, {34}}, {34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    healthtest::InstallRecordingFactory();
    HealthFighter body;
    body.SetupPlayer();
    kxHealthManager& m = *body.GetHealthManager();
    for (const std::vector<int32_t>& frame : c.frames) {
      for (int32_t id : frame) m.Add(Request(id, 1.0f));
      m.Update();
    }
    EXPECT_EQ(LiveIds(m), c.live);
  }
}

TEST_F(HealthManagerTest, OwnerAnswersDecideAcceptance) {
  fighter.refusedId = 4;
  health().Add(Request(4, 10));
  health().Add(Request(5, 10));
  Frame();
  EXPECT_EQ(LiveIds(health()), (std::vector<int32_t>{5}));
}

TEST_F(HealthManagerTest, EventsClearRemoveAndFillTheGauge) {
  struct Case {
    const char* name;
    const char* event;
    int32_t eventSide;
    bool linked, sideStopsTime;
    std::vector<int32_t> before, after;
    float gauge;  // -1: untouched
  } const cases[] = {
      {"Timeup clears", "Timeup", 1, false, false, {1, 13, 33}, {}, -1.0f},
      {"ko of the own side clears", "ko", 0, false, false, {1, 13, 49}, {}, -1.0f},
      {"ko of the other side", "ko", 1, false, false, {1, 13}, {1, 13}, -1.0f},
      {"a linked body ignores Timeup", "Timeup", 0, true, false, {1, 13}, {1, 13}, -1.0f},
      {"OutofRangeGravity ends heavy", "OutofRangeGravity", 0, false, false, {5, 13}, {13}, -1.0f},
      {"ZeroMagnetGauge ends 49", "ZeroMagnetGauge", 0, false, false, {49, 49}, {49}, -1.0f},
      {"ReachReleaseHairPlantDamage ends 51", "ReachReleaseHairPlantDamage", 0, false, false, {51}, {}, -1.0f},
      {"EndTimeMode with 37 fills the gauge", "EndTimeMode", 0, false, false, {37}, {37}, 300.0f},
      {"EndTimeMode with 44 fills the gauge", "EndTimeMode", 0, false, false, {44}, {44}, 300.0f},
      {"EndTimeMode while the side stops time", "EndTimeMode", 0, false, true, {37}, {37}, -1.0f},
      {"EndTimeMode without 37 or 44", "EndTimeMode", 0, false, false, {13}, {13}, -1.0f},
      {"EndTimeMode of the other side", "EndTimeMode", 1, false, false, {44}, {44}, -1.0f},
  };
  HealthFighter main;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fighter.gauge = -1.0f;
    fighter.mainCharacter = c.linked ? &main : nullptr;
    f.Duel().GetTimeStopManager().stopping[0] = c.sideStopsTime ? 1 : 0;
    health().ClearAll();
    for (int32_t id : c.before) health().Add(Request(id, 1.0f));
    Frame();
    ASSERT_EQ(LiveIds(health()), c.before);
    Send(c.event, c.eventSide);
    f.DispatchEvents();
    EXPECT_EQ(LiveIds(health()), c.after);
    EXPECT_EQ(fighter.gauge, c.gauge);
  }
  f.Duel().GetTimeStopManager().stopping[0] = 0;
}

TEST_F(HealthManagerTest, TimeupClearsBothFightersAndKeptRequestsReturn) {
  HealthFighter other;
  other.SetSide(1);
  other.SetupPlayer();
  for (HealthFighter* p : {&fighter, &other}) {
    for (int32_t id : {1, 13, 33, 49, 52}) p->GetHealthManager()->Add(Request(id, 1.0f, 2.0f));
  }
  f.DispatchEvents();
  health().Update();
  other.GetHealthManager()->Update();
  Send("Timeup", 0);
  f.DispatchEvents();
  for (HealthFighter* p : {&fighter, &other}) {
    kxHealthManager& m = *p->GetHealthManager();
    EXPECT_EQ(LiveIds(m), std::vector<int32_t>{});
    EXPECT_EQ(m.GetSavedCount(), 2);
    m.ReapplySaved();
    EXPECT_EQ(m.GetSavedCount(), 0);
    m.Update();
    EXPECT_EQ(LiveIds(m), (std::vector<int32_t>{33, 49}));
    EXPECT_FLOAT_EQ(m.GetParamProduct(49, 1), 2.0f);  // the request came back whole
  }
}

TEST_F(HealthManagerTest, RoundResetAndSealRemovalEndOneInstancePerId) {
  for (int32_t id : {1, 1, 13, 13, 33, 47, 28}) health().Add(Request(id, 1.0f));
  Frame();
  ASSERT_EQ(LiveIds(health()), (std::vector<int32_t>{1, 1, 13, 13, 28, 33, 47}));
  health().RemoveRoundConditions();
  EXPECT_EQ(LiveIds(health()), (std::vector<int32_t>{1, 13, 13, 47}));
  // Seals of one group displace each other: only the last stays.
  for (int32_t id : {6, 7, 12}) health().Add(Request(id, 1.0f));
  Frame();
  ASSERT_EQ(LiveIds(health()), (std::vector<int32_t>{1, 12, 13, 13, 47}));
  health().RemoveSeals();
  EXPECT_EQ(LiveIds(health()), (std::vector<int32_t>{1, 13, 13, 47}));
}

TEST_F(HealthManagerTest, EveryInstanceEndsOnceWhicheverWayItLeaves) {
  {
    HealthFighter body;
    body.SetSide(1);
    body.SetupPlayer();
    kxHealthManager& m = *body.GetHealthManager();
    auto frame = [&] {
      f.DispatchEvents();
      m.Update();
    };
    m.Add(Request(8, 1));
    frame();
    m.Add(Request(1, 1, 0, 0, 0, 2));  // runs its course after two frames
    m.Add(Request(34, 1));
    m.Add(Request(13, 1));
    m.Add(Request(13, 1));
    frame();
    m.Add(Request(12, 1));  // displaces 8
    m.Add(Request(34, 1));  // toggles 34 off
    m.Remove(13);
    frame();  // 1 expires
    m.Add(Request(3, 1));
    m.Add(Request(33, 1));
    m.RemovePending(3);  // never begins, never ends
    frame();
    m.Add(Request(2, 1));
    m.Add(Request(5, 1));
    frame();
    m.RemoveRoundConditions();
    m.Add(Request(49, 1));
    frame();
    m.ClearAll();
    m.ReapplySaved();
    frame();
    m.Add(Request(20, 1));
    frame();
    m.Add(Request(21, 1));  // pending when the fighter goes
  }
  f.DispatchEvents();
  int32_t begun = 0;
  for (const healthtest::InstanceRecord& r : healthtest::Instances()) {
    SCOPED_TRACE("id " + std::to_string(r.id));
    EXPECT_EQ(r.ends, r.begins);
    EXPECT_LE(r.begins, 1);
    begun += r.begins;
  }
  EXPECT_GE(begun, 12);
  int32_t beginEvents = 0, endEvents = 0;
  for (const auto& e : f.EventsNamed("BeginHealth")) beginEvents += e.args.at(0) == 1 ? 1 : 0;
  for (const auto& e : f.EventsNamed("EndHealth")) endEvents += e.args.at(0) == 1 ? 1 : 0;
  EXPECT_EQ(beginEvents, begun);
  EXPECT_EQ(endEvents, begun);
}

TEST_F(HealthManagerTest, ValueQueries) {
  // The support body of side 0 and the side's main fighter.
  f.Fighter(0).SetupPlayer();
  kxHealthManager& main = *f.Fighter(0).GetHealthManager();
  HealthFighter support;
  support.SetSide(0);
  support.isSupport = 1;
  support.SetupPlayer();
  float rate = -1.0f;
  EXPECT_FALSE(health().GetAttackRate(&rate));
  EXPECT_EQ(rate, 1.0f);
  EXPECT_FALSE(health().GetDefenceRate(&rate));
  EXPECT_EQ(rate, 1.0f);  // written only when the query is true

  for (const kxHealthRequest& r : {Request(13, 2.0f), Request(50, 1.5f), Request(14, 0.5f), Request(14, 0.5f),
                                   Request(32, 0.25f, 4.0f), Request(53, 2.0f), Request(52, 30.0f)})
    health().Add(r);
  main.Add(Request(50, 3.0f));
  support.GetHealthManager()->Add(Request(13, 0.5f));
  Frame();
  main.Update();
  support.GetHealthManager()->Update();
  Frame();
  Frame();

  EXPECT_TRUE(health().GetAttackRate(&rate));
  EXPECT_FLOAT_EQ(rate, 3.0f);
  EXPECT_TRUE(support.GetHealthManager()->GetAttackRate(&rate));
  EXPECT_FLOAT_EQ(rate, 1.5f);  // its own 13, times the main fighter's 50
  EXPECT_TRUE(health().GetDefenceRate(&rate));
  EXPECT_FLOAT_EQ(rate, 0.25f);
  EXPECT_FLOAT_EQ(health().GetRate50(), 1.5f);
  EXPECT_FLOAT_EQ(support.GetHealthManager()->GetRate50(), 1.0f);
  float a = 0.0f, b = 0.0f;
  EXPECT_TRUE(health().GetSlowMotionParams(&a, nullptr));
  EXPECT_TRUE(health().GetSlowMotionParams(nullptr, &b));
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 4.0f);
  EXPECT_EQ(health().GetSnailsDuration(), 30);
  EXPECT_EQ(health().GetSnailsRemainFrames(), 27);  // three Updates since it began
  EXPECT_TRUE(health().IsAgingAtLeast2());
  EXPECT_FALSE(health().IsAgingAtLeast3());
  EXPECT_EQ(fighter.GetHealthConditionLevel(53), 2);
  EXPECT_EQ(fighter.GetHealthConditionCount(14), 2);
  EXPECT_FALSE(health().IsGasolineActive(false));
  EXPECT_EQ(health().GetRangeFlagParam(), 0.0f);
}

// A request and event script drawn from one seed gives the same state on
// every frame when it is played again: the order of conditions, ticks and
// events does not depend on where anything was allocated.
TEST(HealthManagerDeterminism, OneScriptTwiceGivesOneChecksumPerFrame) {
  auto run = [](uint32_t seed, size_t padding) {
    std::vector<uint64_t> sums;
    DuelFrame f;
    healthtest::InstallRecordingFactory();
    std::vector<char> shift(padding);  // moves the later allocations
    HealthFighter fighters[2];
    for (int32_t side = 0; side < 2; ++side) {
      fighters[side].SetSide(side);
      fighters[side].SetupPlayer();
    }
    zokxRandomSeed(seed);
    const char* const events[] = {"Timeup", "ko", "OutofRangeGravity", "ZeroMagnetGauge", "EndTimeMode"};
    for (int32_t frame = 0; frame < 240; ++frame) {
      for (int32_t n = zokxRandom() % 4; n > 0; --n) {
        const int32_t side = zokxRandom() & 1;
        const int32_t id = zokxRandom() % 82 - 1;
        const float lifetime = static_cast<float>(zokxRandom() % 12);
        fighters[side].GetHealthManager()->Add(Request(id, 1.0f + (zokxRandom() % 8) * 0.25f, 2.0f, 0, 0, lifetime));
      }
      switch (zokxRandom() % 16) {
        case 0: fighters[zokxRandom() & 1].GetHealthManager()->Remove(zokxRandom() % 79); break;
        case 1: fighters[zokxRandom() & 1].GetHealthManager()->RemoveRoundConditions(); break;
        case 2: fighters[zokxRandom() & 1].GetHealthManager()->ReapplySaved(); break;
        case 3: fighters[zokxRandom() & 1].GetHealthManager()->RemoveSeals(); break;
        case 4:
          kxFramework::Get().eventManager->Send(kxEventNameHash(events[zokxRandom() % 5]), 0, zokxRandom() & 1);
          break;
        default: break;
      }
      f.DispatchEvents();
      uint64_t sum = 1469598103934665603ull;
      auto mix = [&sum](uint64_t v) { sum = (sum ^ v) * 1099511628211ull; };
      for (HealthFighter& p : fighters) {
        kxHealthManager& m = *p.GetHealthManager();
        m.Update();
        for (int32_t id = 0; id < kxHealthManager::kIdCount; ++id) {
          mix(static_cast<uint64_t>(m.GetCount(id)));
          float product = m.GetParamProduct(id, 0);
          uint32_t bits;
          std::memcpy(&bits, &product, sizeof(bits));
          mix(bits);
          mix(static_cast<uint64_t>(m.GetMaxElapsedFrames(id)));
        }
        mix(static_cast<uint64_t>(m.GetSavedCount()));
        mix(static_cast<uint64_t>(p.gauge));
      }
      for (const auto& e : kxFramework::Get().eventManager->GetDispatchedEvents()) {
        mix(e.nameHash);
        for (uint32_t i = 0; i < e.argCount; ++i) mix(e.args[i].value);
      }
      sums.push_back(sum);
    }
    healthtest::RemoveFactory();
    return sums;
  };
  const std::vector<uint64_t> first = run(20261217u, 24);
  const std::vector<uint64_t> second = run(20261217u, 4096);
  ASSERT_EQ(first.size(), second.size());
  for (size_t frame = 0; frame < first.size(); ++frame) ASSERT_EQ(first[frame], second[frame]) << "frame " << frame;
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
