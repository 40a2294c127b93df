// The situation finish: the finish id a stage and the fighters select (with
// the vampire variant and its fall-back at the start), the stage animations,
// the winner's motion events as the animation reaches them, the record file
// read within its payload, and the finish's run to KO; the duel-frame event
// sending and the collision step's gate that share its source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxsituationfinish.h"
#include "animation/zokxchunkanm.h"
#include "battleeffectbuilder.h"
#include "kxcmnutil.h"
#include "duelframe.h"
#include "kxframework.h"
#include "math/kxcollisionmanager.h"
#include "testfighter.h"
#include "system/stage/kxstageid.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::DuelFrame;
using testsupport::MotionEventSpec;
using testsupport::SituationFinishDesc;

constexpr const char* kCastleFile = "data/stage/sd03b_sf00.tgbin";
constexpr uint32_t kAnmLength = 6000;

// A fighter that notes its damage effects and the animation frames at which
// its motion events of kind 2 run.
class FinishFighter : public testsupport::TestFighter {
 public:
  void StartDamageEffect(const char* name, const char* coordName, int32_t time) override {
    damageEffects.push_back(std::string(name) + "@" + coordName + "/" + std::to_string(time));
  }
  int32_t OnME_FLOATING_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) override {
    const kxAdvBaseAnm* anm = finish != nullptr ? finish->GetMainAnm() : nullptr;
    fired.push_back(anm != nullptr ? anm->GetFrame() : -1);
    return 1;
  }
  std::vector<std::string> damageEffects;
  std::vector<int32_t> fired;
  const kxSituationFinish* finish = nullptr;
};

class SituationFinish : public ::testing::Test {
 protected:
  SituationFinish() : load_(1) {
    for (int32_t side = 0; side < 2; ++side) {
      f_.Duel().GetSideSlot(side).RemovePlayer(&f_.Fighter(side));
      fighters_[side].SetSide(side);
      fighters_[side].finish = &finish_;
      f_.Duel().GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
    f_.Duel().LinkEnemies();
    MotionEventSpec atFifteen;
    atFifteen.kind = 2;
    atFifteen.frame = 15;
    MotionEventSpec later = atFifteen;
    later.frame = 40;
    WriteParams(testsupport::BuildSituationFinishParamFile(
        {{"SF_1_YEKCASTLE", {}}, {"SF_3_YEKCASTLE", {atFifteen, later}}, {"SF_3_YEKCASTLE_VAMPIRE", {atFifteen}}}));
    Load(kCastleFile, testsupport::BuildSituationFinishStageFile(
                          {"sd03b_sf00", "sd03b_sf00_ca02", "sd03b_sf01", "sd03b_sf01_ca02"}, kAnmLength, true));
  }
  ~SituationFinish() override {
    finish_.Release();
    for (int32_t side = 0; side < 2; ++side) {
      f_.Duel().GetSideSlot(side).RemovePlayer(&fighters_[side]);
      f_.Duel().GetSideSlot(side).AddPlayer(&f_.Fighter(side));
    }
  }
  void Load(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(load_.Write(path, bytes));
    zokxTgbinDocManager::Get().RequestLoad(path.c_str());
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path.c_str()), 2u);
  }
  void WriteParams(const std::vector<uint8_t>& file) {
    zokxTgbinDocManager::Get().Release(kxSituationFinish::kParamPath);
    zokxTgbinDocManager::Get().Update();
    Load(kxSituationFinish::kParamPath, file);
  }
  void SetUpDuel(const char* stageKey, int32_t chara0, int32_t chara1) {
    f_.Duel().GetDuelParam().SetStage(0, static_cast<int32_t>(kxStageKeyToId(stageKey)), 0);
    fighters_[0].SetCharaId(chara0);
    fighters_[1].SetCharaId(chara1);
    finish_.Setup();
  }
  // The round ends with side `loser` knocked out.
  void KnockOut(int32_t loser) {
    f_.Duel().SetupJudge();
    f_.Duel().GetJudge().BeginRound();
    f_.Duel().GetJudge().SetActive();
    fighters_[loser].koFlag = 1;
    fighters_[loser].dead = true;
    f_.Step();
    fighters_[loser].koFlag = 0;
    fighters_[loser].dead = false;
  }
  // Whether the main animation plays the chunk of that name.
  bool PlaysMain(const char* name) const {
    const kxAdvBaseAnm* anm = finish_.GetMainAnm();
    return anm != nullptr && anm->player != nullptr &&
           static_cast<void*>(anm->player->GetAnm()) ==
               static_cast<void*>(FindChunkIn(kCastleFile, &zokxChunkTypeAnm, zokxChunkKey::Make(name)));
  }

  DuelFrame f_;
  testsupport::TgbinLoadSystem load_;
  FinishFighter fighters_[2];
  kxSituationFinish finish_;
};

TEST_F(SituationFinish, AStageWithoutARowNeverTriggers) {
  SetUpDuel("STAGE_5_MORVANTO_NONE", 1, 2);
  KnockOut(1);
  EXPECT_STREQ(finish_.GetSelectedId(), "");
  EXPECT_EQ(finish_.GetSelected(), nullptr);
  EXPECT_FALSE(finish_.CanTrigger());
  EXPECT_EQ(finish_.GetAnmFrame(), -1);
}

TEST_F(SituationFinish, TheVampireFinishNeedsAListedFinishedFighter) {
  struct Case {
    const char* name;
    int32_t chara0, chara1;
    int32_t loser;
    const char* setupId;
    const char* playedId;
    const char* playedAnm;
    bool damageEffects;
  } const cases[] = {
      {"no listed character: the plain finish", 1, 2, 1, "SF_3_YEKCASTLE", "SF_3_YEKCASTLE", "sd03b_sf00", false},
      {"the finished fighter is listed", 1, 5, 1, "SF_3_YEKCASTLE_VAMPIRE", "SF_3_YEKCASTLE_VAMPIRE", "sd03b_sf01",
       true},
      {"only the winner is listed: the plain finish replaces it", 5, 2, 1, "SF_3_YEKCASTLE_VAMPIRE", "SF_3_YEKCASTLE",
       "sd03b_sf00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (FinishFighter& fighter : fighters_) fighter.damageEffects.clear();
    SetUpDuel("STAGE_3_YEKCASTLE", c.chara0, c.chara1);
    KnockOut(c.loser);
    EXPECT_STREQ(finish_.GetSelectedId(), c.setupId);
    ASSERT_TRUE(finish_.CanTrigger());
    ASSERT_TRUE(finish_.Begin(c.loser, 0));
    EXPECT_FALSE(finish_.Begin(c.loser, 0)) << "one finish at a time";
    finish_.Ctrl();
    EXPECT_TRUE(finish_.IsActive());
    EXPECT_STREQ(finish_.GetSelectedId(), c.playedId);
    ASSERT_NE(finish_.GetSelected(), nullptr);
    EXPECT_STREQ(finish_.GetSelected()->id.c_str(), c.playedId);
    EXPECT_TRUE(PlaysMain(c.playedAnm));
    EXPECT_EQ(finish_.cameraActive, 1);
    EXPECT_EQ(fighters_[c.loser].situationFinish, 1);
    const std::vector<std::string> expected =
        c.damageEffects ? std::vector<std::string>{"RDMG_CL_L@l clavicle/30", "RDMG_CL_R@r clavicle/30",
                                                   "RDMG_KN_L@l knee/30", "RDMG_KN_L@r knee/30"}
                        : std::vector<std::string>{};
    EXPECT_EQ(fighters_[c.loser].damageEffects, expected);
    finish_.End();
    finish_.Ctrl();
    EXPECT_FALSE(finish_.IsActive());
    EXPECT_EQ(finish_.cameraActive, 0);
  }
}

TEST_F(SituationFinish, TheWinnerRunsEachEventOnceWhenTheAnimationReachesIt) {
  SetUpDuel("STAGE_3_YEKCASTLE", 1, 2);
  KnockOut(1);
  ASSERT_TRUE(finish_.Begin(1, 0));
  // At 60 frames per second the animation moves 50 units a frame.
  for (int32_t i = 0; i < 30; ++i) finish_.Ctrl();
  EXPECT_TRUE(fighters_[0].fired.empty()) << "not yet at 1500";
  finish_.Ctrl();
  EXPECT_EQ(fighters_[0].fired, std::vector<int32_t>{1500});
  EXPECT_EQ(finish_.GetEventState(0), 2);
  EXPECT_EQ(finish_.GetEventState(1), 1);
  for (int32_t i = 0; i < 100; ++i) finish_.Ctrl();
  EXPECT_EQ(fighters_[0].fired, (std::vector<int32_t>{1500, 4000})) << "each event once";
  EXPECT_TRUE(fighters_[1].fired.empty()) << "the finished fighter runs none";
  // The animation's end takes the finish to KO.
  for (int32_t i = 0; i < 60 && !finish_.IsKo(); ++i) finish_.Ctrl();
  EXPECT_TRUE(finish_.IsKo());
}

TEST_F(SituationFinish, TheCatchUpHoldsOneFrameAndAddsItToTheNext) {
  SetUpDuel("STAGE_3_YEKCASTLE", 1, 2);
  KnockOut(1);
  ASSERT_TRUE(finish_.Begin(1, 0));
  finish_.Ctrl();
  EXPECT_EQ(finish_.GetMainAnm()->GetFrame(), 50);
  finish_.RequestCounterReset();
  finish_.Ctrl();
  EXPECT_EQ(finish_.GetMainAnm()->GetFrame(), 50) << "held";
  finish_.Ctrl();
  EXPECT_EQ(finish_.GetMainAnm()->GetFrame(), 150) << "the held step caught up";
}

TEST_F(SituationFinish, ARecordRunningPastThePayloadEndsTheList) {
  const std::vector<SituationFinishDesc> three = {{"SF_1_YEKCASTLE", {}}, {"SF_X_XXX1", {}}, {"SF_8_QIX", {}}};
  struct Case {
    const char* name;
    int32_t declared;
    size_t truncate;
    int32_t eventsOfFirst;  // declared event count of the first record
    int32_t records;
  } const cases[] = {
      {"complete", -1, 0, -1, 3},
      {"the last record cut short", -1, 1, -1, 2},
      {"a count beyond the records", 1000, 0, -1, 3},
      {"an event count beyond the payload", -1, 0, 100000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SituationFinishDesc> records = three;
    records[0].declaredEventCount = c.eventsOfFirst;
    WriteParams(testsupport::BuildSituationFinishParamFile(records, c.declared, c.truncate));
    SetUpDuel("STAGE_1_YEKCASTLE", 1, 2);
    EXPECT_EQ(finish_.GetRecordCount(), c.records);
    if (c.records >= 2) {
      EXPECT_STREQ(finish_.GetRecord(1).id.c_str(), "SF_6_VUX") << "the old id of the VUX finish";
    }
  }
}

// How many event dispatches after the send an event arrives (0: at once).
TEST(DuelEvents, DelaysWaitOneMoreFrameOnEvenDuelFramesAt60) {
  struct Case {
    const char* name;
    uint32_t rate;
    int32_t duelFrame;
    int32_t delay;
    int32_t arrivesAfter;
  } const cases[] = {
      {"60 fps, even frame, delay 0", 60, 4, 0, 2}, {"60 fps, odd frame, delay 0", 60, 5, 0, 1},
      {"60 fps, even frame, delay 3", 60, 6, 3, 5}, {"60 fps, even frame, at once", 60, 4, -1, 0},
      {"30 fps, even frame, delay 0", 30, 4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFrame f(c.rate);
    f.Duel().GetTimerManager().allFrames = c.duelFrame;
    kxPostEventTo("Probe", c.delay, 7);
    int32_t dispatches = 0;
    while (f.EventsNamed("Probe").empty() && dispatches < 10) {
      f.DispatchEvents();
      ++dispatches;
    }
    EXPECT_EQ(dispatches, c.arrivesAfter);
    ASSERT_EQ(f.EventsNamed("Probe").size(), 1u);
    EXPECT_EQ(f.EventsNamed("Probe")[0].args, std::vector<int32_t>{7});
  }
}

TEST(DuelEvents, CollisionsRunOnOddDuelFramesOnly) {
  DuelFrame f(60);
  kxCollisionManager collision;
  kxFramework::Get().collision = &collision;
  for (int32_t frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    kxDuelCollisionTaskController::CtrlExecutionTask();
    EXPECT_EQ(collision.GetExecuteFlag(), frame % 2);
    f.Step();
  }
  kxFramework::Get().collision = nullptr;
  kxDuelCollisionTaskController::CtrlExecutionTask();  // no collision manager: nothing
}

}  // namespace
