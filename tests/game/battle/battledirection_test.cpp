#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "duelframe.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "network/kxnetworkwrapper.h"
#include "sound/kxsndstagesemanager.h"
#include "cmn/kxgame.h"

namespace {

using testsupport::DuelFrame;
using D = kxBattleDirectionManager;

class DirectionTest : public ::testing::Test {
 protected:
  // The directions pause the stage sounds through their manager.
  void SetUp() override { kxSndStageSeManager::Create(); }
  void TearDown() override { kxSndStageSeManager::Destroy(); }
  // The names (with arguments) of the direction events dispatched so far.
  std::vector<std::string> Posted() {
    f.DispatchEvents();
    f.DispatchEvents();
    std::vector<std::string> out;
    for (const testsupport::DispatchedEvent& e : f.events) {
      std::string line;
      for (const char* name : {"BeginDirection", "EndDirection", "BeginShaderOffDirection", "EndShaderOffDirection"})
        if (e.hash == kxEventNameHash(name)) line = name;
      if (line.empty()) continue;
      for (int32_t a : e.args) line += " " + std::to_string(a);
      out.push_back(line);
    }
    f.events.clear();
    return out;
  }
  DuelFrame f;
};

TEST_F(DirectionTest, ANewKindIsAppliedBeforeTheRunningOneIsReverted) {
  D::BeginDirection(1, 14);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"BeginShaderOffDirection", "BeginDirection 14 1"}));
  kxDuelTimerManager& timers = f.Duel().GetTimerManager();
  timers.RequestStopA(20, false);
  timers.SetSlowMotion(0.5f, 10);
  EXPECT_FALSE(GetStageSeManager()->IsPaused());

  D::BeginDirection(0, 6);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"BeginShaderOffDirection", "EndShaderOffDirection", "EndDirection 14",
                                                "BeginDirection 6 0"}));
  EXPECT_EQ(D::GetKind(), 6);
  EXPECT_EQ(D::GetActor(), 0);
  // Kind 6 sets the cinematic flag; ending kind 14 clears it again.
  EXPECT_FALSE(D::IsCinematic());
  // Kind 6's switches: freezes and slow motion cancelled, stage sound paused.
  EXPECT_EQ(timers.stopA.requested, 0);
  EXPECT_EQ(timers.slow.requested, 1);
  EXPECT_EQ(timers.slow.countdown, -1);
  EXPECT_TRUE(GetStageSeManager()->IsPaused());

  // The running kind again, from the other side: nothing changes.
  D::BeginDirection(1, 6);
  EXPECT_EQ(D::GetActor(), 0);
  EXPECT_TRUE(Posted().empty());
  // Ending another kind changes nothing; ending this one reverts it.
  D::EndDirection(14);
  EXPECT_EQ(D::GetKind(), 6);
  D::EndDirection(6);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"EndShaderOffDirection", "EndDirection 6"}));
  EXPECT_EQ(D::GetKind(), 0);
  EXPECT_EQ(D::GetActor(), -1);
  EXPECT_FALSE(GetStageSeManager()->IsPaused());
}

TEST_F(DirectionTest, KindsOutsideTheTableAreRefused) {
  for (int32_t kind : {25, 20, -3, 0}) {
    SCOPED_TRACE(kind);
    D::BeginDirection(0, kind);
    EXPECT_EQ(D::GetKind(), 0);
    EXPECT_FALSE(D::IsDirecting(-1));
    D::BeginDirection(0, 18);
    D::EndDirection(kind);
    D::BeginDirection(1, kind);
    EXPECT_EQ(D::GetKind(), 18);
    D::EndDirection(18);
    Posted();
  }
  D::BeginDirection(0, 25);
  D::EndDirection(25);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(DirectionTest, QueriesFollowTheRunningKindAndActor) {
  struct Case {
    const char* name;
    int32_t kind, actor;
    bool directing0, directing1, directingAny;
    bool timerStopped, focusKept, sideCheck;
  } const cases[] = {
      {"rush compare, the battle's", 7, -1, false, false, true, false, false, false},
      {"taunt of side 0", 14, 0, true, false, true, true, false, false},
      {"just guard of side 1", 17, 1, false, true, true, false, true, true},
      {"none", 0, 0, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D::BeginDirection(c.actor, c.kind);
    EXPECT_EQ(D::IsDirecting(0), c.directing0);
    EXPECT_EQ(D::IsDirecting(1), c.directing1);
    EXPECT_EQ(D::IsDirecting(-1), c.directingAny);
    if (c.kind != 0) {
      EXPECT_TRUE(D::IsDirectionKind(c.kind, -1));
      EXPECT_EQ(D::IsDirectionKind(c.kind, 1), c.actor == 1);
      EXPECT_FALSE(D::IsDirectionKind(c.kind + 1, -1));
    }
    EXPECT_EQ(D::IsRoundTimerStopped(), c.timerStopped);
    EXPECT_EQ(D::IsCameraFocusKept(), c.focusKept);
    EXPECT_EQ(D::IsSideCheckAllowed(), c.sideCheck);
    D::EndDirection(c.kind);
  }
}

TEST_F(DirectionTest, SoundSwitchesStopTheSidesAndPauseTheStage) {
  struct Case {
    const char* name;
    int32_t kind, actor;
    std::vector<std::string> calls;
    bool stagePaused;
  } const cases[] = {
      {"super-attack start of side 1: the actor's group 11", 4, 1, {"StopSideSounds(1,11)", "StopSideVoices(1)"}, true},
      {"second form of side 0: the opponent", 5, 0, {"StopSideSounds(1,-1)", "StopSideVoices(1)"}, true},
      {"second form of the battle: no side", 5, -1, {"StopSideSounds(-1,-1)", "StopSideVoices(-1)"}, true},
      {"throw: no stage pause", 12, 1, {"StopSideSounds(0,-1)", "StopSideVoices(0)"}, false},
      {"taunt: nothing", 14, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.sound.calls.clear();
    D::BeginDirection(c.actor, c.kind);
    EXPECT_EQ(f.sound.calls, c.calls);
    EXPECT_EQ(GetStageSeManager()->IsPaused(), c.stagePaused);
    D::EndDirection(c.kind);
  }
  // The end of kind 12 resumes stage sound paused by anyone.
  D::BeginDirection(0, 12);
  GetStageSeManager()->SetPaused(true);
  D::EndDirection(12);
  EXPECT_FALSE(GetStageSeManager()->IsPaused());
}

TEST_F(DirectionTest, LightRateIsTheDimmestSide) {
  D::SetLightRate(0.4f, 1);
  EXPECT_FLOAT_EQ(kxTimeStopScale, 0.4f);
  D::SetLightRate(1.5f, 0);
  EXPECT_FLOAT_EQ(kxTimeStopScale, 0.4f);
  D::SetLightRate(1.0f, 1);
  EXPECT_FLOAT_EQ(kxTimeStopScale, 1.0f);
  D::SetLightRate(0.2f, 2);  // no such side
  EXPECT_FLOAT_EQ(kxTimeStopScale, 1.0f);
}

TEST_F(DirectionTest, TeardownEmptiesTheBlockMasksOutsideOnlineDuels) {
  kxTaskManager* tasks = kxFramework::Get().taskManager;
  struct Case {
    const char* name;
    int32_t mode;
    uint32_t maskAfter;
  } const cases[] = {{"offline", 1, 0u}, {"online", 6, 0x20u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static int32_t mode;
    mode = c.mode;
    kxNetworkWrapper::SetDuelModeQuery([] { return mode; });
    D::Create();
    D::BeginDirection(0, 14);
    tasks->PushBlockMask(0x10);
    tasks->PushBlockMask(0x20);
    D::Destroy();
    EXPECT_EQ(D::Get(), nullptr);
    EXPECT_EQ(tasks->GetBlockMask(), c.maskAfter);
    tasks->ClearBlockMasks();
    // Without a manager every operation is harmless.
    D::BeginDirection(0, 6);
    D::SetLightRate(0.1f, 0);
    EXPECT_EQ(D::GetActor(), -1);
    EXPECT_FALSE(D::IsDirecting(-1));
  }
  kxNetworkWrapper::SetDuelModeQuery(nullptr);
}

TEST_F(DirectionTest, EndAllSkillObjectsAsksEveryRegisteredObject) {
  kxSkillObjectManager objects(kxGameObjectRegistry::Get());
  kxGame::Get().owned.skillObjectManager = &objects;
  std::vector<kxGameObjectSkill*> made;
  for (int32_t side : {0, 1, -1}) {
    kxGameObjectSkill* o = static_cast<kxGameObjectSkill*>(objects.Get(objects.Create<kxGameObjectSkill>()));
    o->side = side;
    made.push_back(o);
  }
  zokxVector<kxGameObjectSkill*> side1;
  CollectCharactersBySide(&side1, 1);
  ASSERT_EQ(side1.size(), 1u);
  EXPECT_EQ(side1[0], made[1]);
  kxEndAllSkillObjects();
  for (kxGameObjectSkill* o : made) EXPECT_EQ(o->endRequested, 1);
  objects.DeleteAllSkills();
  kxGame::Get().owned.skillObjectManager = nullptr;
}

}  // namespace
