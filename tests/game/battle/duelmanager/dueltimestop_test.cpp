// The duel's time stop: who is stopped through a stop, a counter-stop and a
// cancel (notices, events, sound), immune fighters, the stage and the skill
// objects, the tint's hold and fade and the stage table's scale.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxdueltimestopbehavior.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "duelframe.h"
#include "skilldefinitionbuilder.h"
#include "skillfixture.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

using testsupport::DuelFrame;

std::vector<std::pair<int32_t, int32_t>> g_notices;

// The side notices the HUD would show, recorded.
class NoticeRecorder {
 public:
  NoticeRecorder() {
    g_notices.clear();
    kxDuelTimeStopManager::SetNoticeReceiver([](int32_t side, int32_t notice) { g_notices.push_back({side, notice}); });
  }
  ~NoticeRecorder() { kxDuelTimeStopManager::SetNoticeReceiver(nullptr); }
};

// The first argument of every dispatched event of a name.
std::vector<int32_t> Sides(const DuelFrame& f, const char* name) {
  std::vector<int32_t> out;
  for (const testsupport::DispatchedEvent& e : f.EventsNamed(name)) out.push_back(e.args.empty() ? -1 : e.args[0]);
  return out;
}

using Notices = std::vector<std::pair<int32_t, int32_t>>;

TEST(DuelTimeStop, ACounterStopHandsTheStopOverAndEndsWithBothSidesPlaying) {
  DuelFrame f;
  NoticeRecorder notices;
  kxDuelTimeStopManager& stops = f.Duel().GetTimeStopManager();
  stops.Setup();
  kxDuelTimeStopBehavior tint01;
  tint01.SetTint(1.0f, 0.72f, 0.4f);

  // Side 0 stops side 1.
  stops.BeginTimeStop(0, 1, kxDuelTimeStopManager::kPlane00);
  f.Steps(2);
  EXPECT_TRUE(stops.IsSideStopped(1));
  EXPECT_TRUE(f.Fighter(1).IsTimeStopped());
  EXPECT_FALSE(f.Fighter(0).IsTimeStopped());
  EXPECT_EQ(f.Fighter(1).IsTimeStopNoticed(), 1);
  EXPECT_TRUE(f.sound.sidePaused[1]);
  EXPECT_EQ(Sides(f, "BeginTimeStopped"), std::vector<int32_t>{1});
  EXPECT_EQ(stops.currentPlate, kxDuelTimeStopManager::kPlane00);

  // Side 1 stops time while stopped: it is let go (notice 4) and the tint
  // takes its look.
  stops.BeginTimeStop(1, 1, kxDuelTimeStopManager::kPlane01);
  f.Steps(2);
  EXPECT_FALSE(stops.IsSideStopped(1));
  EXPECT_FALSE(stops.IsSideStopped(0));
  EXPECT_EQ(g_notices, (Notices{{1, kxDuelTimeStopManager::kNoticeReleased}}));
  EXPECT_EQ(Sides(f, "EndTimeStopped"), std::vector<int32_t>{1});
  EXPECT_FALSE(f.sound.sidePaused[1]) << "the counter-stopping side hears its sound again";
  EXPECT_EQ(stops.currentPlate, kxDuelTimeStopManager::kPlane01);
  EXPECT_FLOAT_EQ(stops.cb, tint01.cb);
  EXPECT_FLOAT_EQ(stops.cr, tint01.cr);

  // Side 0's stop ends first: the counter-stop holds side 0 (notice 3), its
  // sound is not paused.
  stops.EndTimeStop(0, 1, kxDuelTimeStopManager::kPlane00);
  f.Steps(2);
  EXPECT_TRUE(stops.IsSideStopped(0));
  EXPECT_FALSE(stops.IsStopping(0));
  EXPECT_EQ(g_notices, (Notices{{1, 4}, {0, kxDuelTimeStopManager::kNoticeStoppedAgain}}));
  EXPECT_EQ(Sides(f, "BeginTimeStopped"), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(stops.currentPlate, kxDuelTimeStopManager::kPlane01) << "the tint follows side 1's stop";
  EXPECT_FALSE(f.sound.sidePaused[0]);

  // Side 1's stop ends: side 0 is let go, the tint ends.
  stops.EndTimeStop(1, 1, kxDuelTimeStopManager::kPlane01);
  f.Steps(2);
  EXPECT_FALSE(stops.IsStoppedAny());
  EXPECT_FALSE(stops.IsStopping());
  EXPECT_EQ(Sides(f, "EndTimeStopped"), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(stops.currentPlate, -1);
  EXPECT_EQ(stops.tintActive, 0);
  EXPECT_FALSE(f.sound.sidePaused[0]);
  EXPECT_FALSE(f.sound.sidePaused[1]);
  EXPECT_EQ(f.Fighter(0).IsTimeStopNoticed(), 0);
  EXPECT_EQ(f.Fighter(1).IsTimeStopNoticed(), 0);
  stops.Release();
}

TEST(DuelTimeStop, ACancelLetsTheStoppedSideGoAtOnce) {
  DuelFrame f;
  kxDuelTimeStopManager& stops = f.Duel().GetTimeStopManager();
  stops.BeginTimeStop(0, 1, kxDuelTimeStopManager::kPlane00);
  stops.CancelTimeStop(0, 1, kxDuelTimeStopManager::kPlane00);
  f.Steps(2);
  EXPECT_FALSE(stops.IsStoppedAny());
  EXPECT_FALSE(stops.IsStopping());
  EXPECT_EQ(Sides(f, "CancelTimeStopped"), std::vector<int32_t>{1});
  EXPECT_TRUE(Sides(f, "EndTimeStopped").empty());
  EXPECT_FALSE(f.sound.sidePaused[1]);
  EXPECT_EQ(stops.currentPlate, -1);
}

// A cancel with or without its presentation (the fighter's own cancel has
// none): the stop's kept tint, its plate and the stage's time-stop scale go
// with it, the presentation fading the tint out, the plain cancel at once.
TEST(DuelTimeStop, ACancelTakesTheKeptTintAndThePlateAwayWithOrWithoutItsPresentation) {
  struct Case {
    int32_t withTint;
    int32_t fadeUpdates;  // tint updates after the cancel until it is off
  } const cases[] = {{1, 2 * kxDuelTimeStopManager::GetTintFrames() + 1}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withTint);
    DuelFrame f;
    f.Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageKeyToId("STAGE_3_ZEMBU")), 0);
    kxDuelTimeStopManager& stops = f.Duel().GetTimeStopManager();
    // The draw environment outlives a case: an earlier one may have left
    // the screen's conversion tinted.
    kxGame::GetDrawEnv().ResetColorConvert(0);
    const kxColorConvertParams screen = kxGame::GetDrawEnv().GetColorConvert(0);
    stops.BeginTimeStop(0, 1, kxDuelTimeStopManager::kPlane01);
    for (int32_t i = 0; i < 30; ++i) stops.Update();
    ASSERT_EQ(stops.tintKeep, 1) << "the stop keeps its plate";
    ASSERT_NE(kxGame::GetDrawEnv().GetColorConvert(0).value3, screen.value3) << "the stop's tint";
    ASSERT_FLOAT_EQ(kxTimeStopScale, 2.0f);
    stops.CancelTimeStop(0, c.withTint, kxDuelTimeStopManager::kPlane01);
    EXPECT_EQ(stops.tintKeep, 0);
    EXPECT_EQ(stops.currentPlate, -1) << "no plate is drawn";
    EXPECT_FALSE(stops.IsActive());
    EXPECT_FLOAT_EQ(kxTimeStopScale, 1.0f);
    for (int32_t i = 0; i < c.fadeUpdates; ++i) stops.Update();
    EXPECT_EQ(stops.running, 0);
    // The screen's conversion is back to its reset values.
    const kxColorConvertParams after = kxGame::GetDrawEnv().GetColorConvert(0);
    kxGame::GetDrawEnv().ResetColorConvert(0);
    const kxColorConvertParams& reset = kxGame::GetDrawEnv().GetColorConvert(0);
    EXPECT_EQ(after.enabled, reset.enabled);
    EXPECT_FLOAT_EQ(after.value1, reset.value1);
    EXPECT_FLOAT_EQ(after.value2, reset.value2);
    EXPECT_FLOAT_EQ(after.value3, reset.value3);
  }
  // A plain cancel while no side stops leaves another look alone: the time
  // skip's plate stays.
  DuelFrame f;
  kxDuelTimeStopManager& stops = f.Duel().GetTimeStopManager();
  stops.BeginTimeSkip(0, 5, 5, kxDuelTimeStopManager::kTimeSkip);
  stops.CancelTimeStop(1, 0, kxDuelTimeStopManager::kPlane00);
  EXPECT_EQ(stops.tintKeep, 1);
  EXPECT_EQ(stops.currentPlate, kxDuelTimeStopManager::kTimeSkip);
  stops.EndTimeSkip(0, 0, 0, kxDuelTimeStopManager::kTimeSkip);
}

// A gimmick that counts the stage's time-stop notices.
class StopProbe : public kxStageGimmick {
 public:
  StopProbe(kxGameObjectContainerInterface& container, int32_t* begins, int32_t* ends)
      : kxStageGimmick(container), begins_(begins), ends_(ends) {}
  void Update() override {}
  void Draw() override {}
  void OnTimeStopBegin() override { ++*begins_; }
  void OnTimeStopEnd() override { ++*ends_; }

 private:
  int32_t* begins_;
  int32_t* ends_;
};

TEST(DuelTimeStop, AnImmuneFighterIsNotStoppedWhileTheStageStillPauses) {
  struct Case {
    const char* name;
    bool immune;
    bool stopped;
    std::vector<int32_t> events;
  } const cases[] = {
      {"an ordinary fighter", false, true, {1}},
      {"an immune fighter", true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFrame f;
    kxCharacterManager characters(kxGameObjectRegistry::Get());
    int32_t begins = 0, ends = 0;
    kxStageObjectList list;
    list.gimmicks.push_back(
        static_cast<kxStageGimmick*>(characters.Find(characters.Create<StopProbe>(&begins, &ends))));
    kxStageObjectManager* stage = kxStageObjectManager::Create();
    stage->SetStage(static_cast<int32_t>(kxStageKeyToId("STAGE_1_YEKCASTLE")), &list);

    kxDuelTimeStopManager& stops = f.Duel().GetTimeStopManager();
    f.Fighter(1).SetTimeStopImmune(c.immune ? 1 : 0);
    stops.BeginTimeStop(0, 0, kxDuelTimeStopManager::kPlane00);
    f.Steps(2);
    EXPECT_EQ(stops.IsSideStopped(1), c.stopped);
    EXPECT_EQ(f.Fighter(1).IsTimeStopped(), c.stopped);
    EXPECT_EQ(f.sound.sidePaused[1], c.stopped);
    EXPECT_EQ(Sides(f, "BeginTimeStopped"), c.events);
    EXPECT_EQ(begins, 1);
    stops.EndTimeStop(0, 0, kxDuelTimeStopManager::kPlane00);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stops.IsStoppedAny());

    stage->SetStage(-1, nullptr);
    kxStageObjectManager::Destroy();
    list.gimmicks.clear();
  }
}

TEST(DuelTimeStop, SkillObjectsHoldStillUntilTheStopEnds) {
  testsupport::SkillFixture f;
  testsupport::XmlElement skill = testsupport::SkillXml("V");
  skill.Child("Actions")
      .Set("num", "1")
      .Add(testsupport::SkillActionXml(0).Add(testsupport::SkillValueXml("Velocity", "12")));
  const int32_t index = f.Register(skill);
  kxGameObjectSkill* own = f.Spawn(index, 0, zokxVector3(), zokxVector3(1.0f, 0.0f, 0.0f));
  kxGameObjectSkill* other = f.Spawn(index, 1, zokxVector3(), zokxVector3(1.0f, 0.0f, 0.0f));
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  f.Step();
  f.Step();
  kxDuelTimeStopManager& stops = f.Duel().GetTimeStopManager();
  f.Fighter(1).SetTimeStopImmune(1);
  stops.BeginTimeStop(0, 0, kxDuelTimeStopManager::kPlane00);
  EXPECT_FALSE(stops.IsSideStopped(1));
  for (int i = 0; i < 4; ++i) f.Step();
  for (kxGameObjectSkill* object : {own, other}) {
    EXPECT_EQ(object->timeStopFrozen, 1) << "the stopping side's object holds too";
    EXPECT_EQ(object->active, 0);
  }
  stops.EndTimeStop(0, 0, kxDuelTimeStopManager::kPlane00);
  for (int i = 0; i < 2; ++i) f.Step();
  for (kxGameObjectSkill* object : {own, other}) {
    EXPECT_EQ(object->timeStopFrozen, 0);
    EXPECT_EQ(object->active, 1);
  }
}

TEST(DuelTimeStop, TheTintHoldsFiveDuelFramesThenFadesOverFive) {
  struct Case {
    uint32_t frameRate;
    int32_t frames;
  } const cases[] = {{60, 10}, {30, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameRate);
    DuelFrame f(c.frameRate);
    kxDuelTimeStopManager& stops = f.Duel().GetTimeStopManager();
    EXPECT_EQ(kxDuelTimeStopManager::GetTintFrames(), c.frames);
    stops.BeginTimeStop(0, 1, kxDuelTimeStopManager::kPlane01);
    const kxColorConvertParams& conversion = kxGame::GetDrawEnv().GetColorConvert(0);
    for (int32_t i = 0; i < c.frames; ++i) {
      stops.Update();
      EXPECT_FLOAT_EQ(conversion.value1, 1.0f) << "held, frame " << i;
    }
    for (int32_t i = 1; i < c.frames; ++i) {
      stops.Update();
      EXPECT_NEAR(conversion.value1, 1.0f - static_cast<float>(i) / static_cast<float>(c.frames), 1e-5f) << i;
      EXPECT_EQ(stops.running, 1);
    }
    stops.Update();
    stops.Update();
    EXPECT_EQ(stops.running, 0) << "faded out";
    EXPECT_NEAR(stops.alpha, 0.0f, 1e-5f);
    EXPECT_EQ(stops.tintKeep, 1) << "the stop keeps its plate after the flash";
    stops.EndTimeStop(0, 1, kxDuelTimeStopManager::kPlane01);
  }
}

TEST(DuelTimeStop, TheStageTableSetsTheTimeStopScale) {
  struct Case {
    const char* name;
    uint32_t stageId;
    float scale;
  } const cases[] = {
      {"a stage the table does not list", 0x1234u, 1.0f},
      {"the arena's stage", kxStageKeyToId("STAGE_1_YEKCASTLE"), 1.0f},
      {"a faster stage", kxStageKeyToId("STAGE_3_ZEMBU"), 2.0f},
      {"the fastest stage", kxStageKeyToId("STAGE_8_QIX"), 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFrame f;
    f.Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(c.stageId), 0);
    kxDuelTimeStopManager& stops = f.Duel().GetTimeStopManager();
    stops.BeginTimeStop(0, 1, kxDuelTimeStopManager::kPlane00);
    EXPECT_FLOAT_EQ(kxTimeStopScale, c.scale);
    stops.EndTimeStop(0, 1, kxDuelTimeStopManager::kPlane00);
    EXPECT_FLOAT_EQ(kxTimeStopScale, 1.0f);
  }
}

}  // namespace
