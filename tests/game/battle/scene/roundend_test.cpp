// The round end (scene 18) over two stand-in fighters at 60 frames per
// second: the announcement and freeze by how the round ended (also as the
// running round, scene 19, hands over to it), the fighters it waits for,
// the marks, the poses and where it goes next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "anmchunkwriter.h"
#include "battle/kxsituationfinish.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/scene/kxscenebattleroundbegin.h"
#include "battle/scene/kxscenebattleroundend.h"
#include "battle/scene/kxscenebattleroundmain.h"
#include "battleeffectbuilder.h"
#include "battleendfixture.h"
#include "database/kxdatabasestage.h"
#include "stagebuilder.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageobjectlist.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "network/kxnetmanager.h"
#include "roundscript.h"
#include "system/stage/kxstageobjectmanager.h"
#include "testfighter.h"
#include "tgbinloadsystem.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinwriter.h"
#include "ui/kxuifade.h"
#include "zokxsystem.h"

namespace {

using testsupport::RoundSpec;
using RoundEnd = kxSceneBattleRoundEnd;

class RoundEndTest : public battletest::BattleEndChainTest {
 protected:
  // The round played as `round` describes, then the round end opened.
  RoundEnd* Open(const RoundSpec& round) {
    PlayRound(round);
    Scenes().SceneChange(RoundEnd::kSceneId);
    Scenes().Update();
    return SceneOf<RoundEnd>(RoundEnd::kSceneId);
  }
  // Frames until the scene is in `state` (or gone); the frames it took.
  int RunUntil(RoundEnd* scene, int32_t state, int limit = 400) {
    return BattleEndChainTest::RunUntil(
        [&] { return Scenes().FindSceneLevel(RoundEnd::kSceneId) < 0 || scene->GetState() == state; }, limit);
  }
  int32_t Pending(int32_t side) {
    const kxPlayerActionManager& a = fighters_[side].GetActionManager();
    return a.IsPendingValid() != 0 ? a.GetPending().id : 0;
  }
};

TEST_F(RoundEndTest, TimeUpAnnouncesWithoutAFreezeAndPosesTheWinnerWithMark1) {
  RoundEnd* scene = Open({RoundSpec::kTimeUp, 0, 99, 80.0f});
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(sound_.Played(11)) << "\"signal_timeover\"";
  EXPECT_TRUE(sound_.Cued(18));
  EXPECT_FALSE(sound_.Played(12));
  EXPECT_EQ(Duel().GetTimerManager().stopA.requested, 0);
  EXPECT_LT(RunUntil(scene, RoundEnd::kWaitFallen), 5);
  EXPECT_EQ(scene->awaitedAction[0], 1);
  EXPECT_EQ(scene->awaitedAction[1], 1);
  EXPECT_EQ(Duel().GetTimerManager().stopA.countdown, -1) << "no freeze ran";
  fighters_[0].Become(1);
  RunFrame();
  EXPECT_EQ(scene->GetState(), RoundEnd::kWaitFallen) << "side 1 is not back to neutral yet";
  fighters_[1].Become(1);
  RunUntil(scene, RoundEnd::kPoses, 5);
  ASSERT_EQ(scene->GetState(), RoundEnd::kPoses);
  int32_t action = 0, mark = 0;
  RoundEnd::GetRoundEndPose(0, &action, &mark);
  EXPECT_EQ(action, 145);
  EXPECT_EQ(mark, RoundEnd::kMarkTimeUp);
  EXPECT_EQ(Pending(0), 145);
  EXPECT_EQ(fighters_[1].shown, 0) << "the loser's pose is to leave";
  RunFrame();
  EXPECT_EQ(scene->GetState(), RoundEnd::kPoses) << "the win pose has not begun";
  fighters_[0].Become(145);
  RunFrame();
  RunFrame();
  EXPECT_NE(Scenes().FindSceneLevel(kxSceneBattleRoundBegin::kSceneId), -1) << "the next round";
  EXPECT_EQ(Scenes().FindSceneLevel(RoundEnd::kSceneId), -1);
}

TEST_F(RoundEndTest, AKoWinAtFullLifeFreezesSlowsDownAndIsPerfect) {
  RoundEnd* scene = Open({RoundSpec::kKo, 0, 30, 100.0f});
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(sound_.Played(12)) << "\"signal_ko\"";
  EXPECT_EQ(Duel().GetTimerManager().stopA.requested, 1);
  EXPECT_EQ(Duel().GetTimerManager().stopA.requestedFrames, 30);
  // 50 frames of slow motion; the scene's first update (in the frame it
  // began, before the duel timers took the freeze) counted one.
  EXPECT_EQ(scene->slowFrames, 50 - 1);
  // The freeze (30 duel steps, one every second frame), then the slow
  // motion until the loser has landed.
  const int frames = RunUntil(scene, RoundEnd::kWaitFallen);
  EXPECT_GE(frames, 100);
  RunFrame();
  RunFrame();
  EXPECT_FLOAT_EQ(kxDuelSpeedRate, 1.0f) << "the slow motion is over";
  EXPECT_EQ(scene->awaitedAction[0], 1);
  EXPECT_EQ(scene->awaitedAction[1], 154);
  fighters_[0].Become(1);
  fighters_[1].Become(154);
  EXPECT_FALSE(sound_.Cued(21));
  RunUntil(scene, RoundEnd::kWinMarks, 5);
  ASSERT_EQ(scene->GetState(), RoundEnd::kWinMarks);
  EXPECT_TRUE(sound_.Cued(21)) << "\"signal_perfect\"";
  int32_t action = 0, mark = 0;
  RoundEnd::GetRoundEndPose(0, &action, &mark);
  EXPECT_EQ(mark, RoundEnd::kMarkPerfect);
}

TEST_F(RoundEndTest, ADoubleKoWaitsForBothFightersDownAndMarksBoth3) {
  RoundEnd* scene = Open({RoundSpec::kDoubleKo, -1, 30, 0.0f});
  ASSERT_NE(scene, nullptr);
  RunUntil(scene, RoundEnd::kWaitFallen);
  ASSERT_EQ(scene->GetState(), RoundEnd::kWaitFallen);
  EXPECT_EQ(scene->awaitedAction[0], 154);
  EXPECT_EQ(scene->awaitedAction[1], 154);
  fighters_[1].Become(154);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(scene->GetState(), RoundEnd::kWaitFallen);
  fighters_[0].Become(154);
  RunUntil(scene, RoundEnd::kWinMarks, 5);
  EXPECT_EQ(scene->GetState(), RoundEnd::kWinMarks);
  for (int32_t side = 0; side < 2; ++side) {
    int32_t action = -1, mark = 0;
    RoundEnd::GetRoundEndPose(side, &action, &mark);
    EXPECT_EQ(action, 0) << side;
    EXPECT_EQ(mark, RoundEnd::kMarkDoubleKo) << side;
  }
}

TEST_F(RoundEndTest, ASpecialFinishAnnouncesKoAndPlaysTheFinishAnimation) {
  // The common effect file with its finish animation.
  testsupport::TgbinLoadSystem load;
  testsupport::TgbinWriter writer;
  testsupport::AnmPayload finish;
  finish.endFrame = 3000;
  writer.AddChunk("zokxChunkAnm", RoundEnd::kFinishAnimation, finish.Bytes(104), 104);
  ASSERT_TRUE(load.Write(RoundEnd::kEffectFile, writer.Write()));
  zokxTgbinDocManager::Get().RequestLoad(RoundEnd::kEffectFile);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(RoundEnd::kEffectFile), 2u);
  kxStageObjectManager::Create();

  RoundEnd* scene = Open({RoundSpec::kKo, 0, 30, 60.0f, 3});
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(RoundEnd::IsSpecialFinish());
  EXPECT_EQ(scene->situationFinish, 0);
  EXPECT_TRUE(sound_.Played(12)) << "\"signal_ko\"";
  ASSERT_NE(scene->finishAnim, nullptr);
  EXPECT_NE(FindTask(*scene, "zokxAnm::Draw"), nullptr);
  EXPECT_EQ(kxStageObjectManager::Get()->IsVisible(), 0) << "the stage is hidden behind the finish";
  EXPECT_EQ(scene->finishFrames, 40 - 1) << "40 frames, one counted in the frame the scene began";
  EXPECT_EQ(Duel().GetTimerManager().stopA.requestedFrames, 40);
  RunUntil(scene, RoundEnd::kWaitFallen);
  EXPECT_EQ(scene->GetState(), RoundEnd::kWaitFallen);
  EXPECT_EQ(scene->finishAnim, nullptr);
  EXPECT_EQ(kxStageObjectManager::Get()->IsVisible(), 1);
  ResetChain();
  kxStageObjectManager::Destroy();
  zokxTgbinDocManager::Get().Release(RoundEnd::kEffectFile);
}

// The round's end as the running round hands over to it: one call of the
// blow by how the round ended, and nothing more once the loser lies down,
// whether or not the round decides the match: the retire call follows the
// stage's own finish only ("signal_ko": sound 12 and cue 16;
// "signal_retire": sound 18 and cue 41; "signal_timeover": 11).
TEST_F(RoundEndTest, EachFinishGetsItsCallsFromTheRunningRound) {
  struct Case {
    const char* name;
    RoundSpec round;
    int32_t rounds;
    bool ko;
  } const cases[] = {
      {"a plain knock-out in the first of three rounds", {RoundSpec::kKo, 0, 30, 60.0f}, 3, true},
      {"a plain knock-out that decides the match", {RoundSpec::kKo, 0, 30, 60.0f}, 1, true},
      {"a special finish off the stage's finish that decides the match", {RoundSpec::kKo, 0, 30, 60.0f, 3}, 1, true},
      {"a time-up that decides the match", {RoundSpec::kTimeUp, 0, 99, 80.0f}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetChain();
    sound_.played.clear();
    sound_.cues.clear();
    Duel().GetDuelParam().GetRule().SetRoundCount(c.rounds);
    Duel().SetupJudge();
    Scenes().SceneChange(kxSceneBattleRoundMain::kSceneId);
    Scenes().Update();
    PlayRound(c.round);
    RunFrame();
    EXPECT_EQ(Scenes().FindSceneLevel(kxSceneBattleRoundMain::kSceneId), -1) << "the running round handed over";
    RoundEnd* scene = SceneOf<RoundEnd>(RoundEnd::kSceneId);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(RoundEnd::IsSpecialFinish(), c.round.loserKoKind != 0);
    EXPECT_EQ(sound_.Played(12) && sound_.Cued(16), c.ko) << "\"signal_ko\"";
    EXPECT_EQ(sound_.Played(11), !c.ko) << "\"signal_timeover\"";
    RunUntil(scene, RoundEnd::kWaitFallen);
    ASSERT_EQ(scene->GetState(), RoundEnd::kWaitFallen);
    EXPECT_FALSE(sound_.Played(18)) << "no retire before the loser is down";
    fighters_[0].Become(1);
    fighters_[1].Become(c.ko ? 154 : 1);
    RunUntil(scene, RoundEnd::kWinMarks, 10);
    ASSERT_EQ(scene->GetState(), RoundEnd::kWinMarks);
    EXPECT_FALSE(sound_.Played(18) || sound_.Cued(41)) << "no \"signal_retire\" after the round's own call";
    EXPECT_FALSE(sound_.Played(4173)) << "no \"signal_finish\" without the stage's finish";
    EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), 12), c.ko ? 1 : 0) << "one \"signal_ko\"";
  }
}

// The stage's own finish as the round end plays it: a match-deciding special
// finish on a stage with a finish, its "sf" coordinate within the stage's
// angle limit of where the winner faces, fades to white, hands the loser to
// the stage's finish and calls "signal_retire" once the finish has knocked
// out; with the coordinate behind the winner the round end keeps its own
// special finish, called "signal_ko" with no retire call.
TEST_F(RoundEndTest, AStageFinishPlaysWhenTheWinnerFacesTheStagesFinishPoint) {
  constexpr const char* kStage = "STAGE_3_YEKCASTLE";
  constexpr const char* kFinishFile = "data/stage/sd03b_sf00.tgbin";
  constexpr const char* kPointsFile = "data/stage/sd03b_points.tgbin";
  testsupport::TgbinLoadSystem load;
  const auto write = [&](const char* path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(load.Write(path, bytes));
    zokxTgbinDocManager::Get().RequestLoad(path);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
  };
  write(kxSituationFinish::kParamPath, testsupport::BuildSituationFinishParamFile({{"SF_3_YEKCASTLE", {}}}));
  // 600 units: twelve frames of the finish at 60 frames per second.
  write(kFinishFile, testsupport::BuildSituationFinishStageFile({"sd03b_sf00", "sd03b_sf00_ca02"}, 600, true));
  const int32_t stageId = static_cast<int32_t>(kxStageKeyToId(kStage));
  const kxDatabaseStageRecord* record = kxDatabaseStage::GetInstance().FindById(static_cast<uint32_t>(stageId));
  ASSERT_NE(record, nullptr);
  ASSERT_FLOAT_EQ(record->finishAngleLimit, 60.0f);

  // The finish's frame task, as the battle scene registers it.
  struct FinishSteps : kxTaskBase {
    FinishSteps() {
      AddTask("kxSituationFinish::Ctrl", kxSituationFinish::kCtrlPriority, kxSituationFinish::kTaskMask,
              &kxSituationFinish::Get(), &kxSituationFinish::Ctrl);
    }
  } steps;

  struct Case {
    const char* name;
    float degrees;  // of the finish point from where the winner faces, about the stage's centre
    bool stageFinish;
  } const cases[] = {
      {"the finish point ahead of the winner", 0.0f, true},
      {"the finish point 50 degrees aside", 50.0f, true},
      {"the finish point 70 degrees aside", 70.0f, false},
      {"the finish point behind the winner", 180.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetChain();
    sound_.played.clear();
    sound_.cues.clear();
    fighters_[0].SetCharaId(1);
    fighters_[1].SetCharaId(2);
    Duel().GetDuelParam().SetStage(0, stageId, 0);
    Duel().GetDuelParam().GetRule().SetRoundCount(1);
    Duel().SetupJudge();
    PlayRound({RoundSpec::kKo, 0, 30, 60.0f, 3});
    const zokxVector3 facing = fighters_[0].GetFacingTarget();
    ASSERT_GT(facing.x * facing.x + facing.y * facing.y, 0.5f) << "the winner faces along the floor";

    // The stage's start points about the centre (0, 0) and its finish point
    // at 400 from the centre, turned from the winner's facing.
    testsupport::StageContainerDesc points;
    const float turn = c.degrees * static_cast<float>(M_PI) / 180.0f;
    const float x = facing.x * std::cos(turn) - facing.y * std::sin(turn);
    const float y = facing.x * std::sin(turn) + facing.y * std::cos(turn);
    points.locators = {{"dmystart_1p", {-150, 0, 0}}, {"dmystart_2p", {150, 0, 0}}, {"dmy_sf", {400 * x, 400 * y, 0}}};
    zokxTgbinDocManager::Get().Release(kPointsFile);
    zokxTgbinDocManager::Get().Update();
    write(kPointsFile, testsupport::BuildStageContainer(points));
    kxStageObjectList list;
    for (const char* name : {"dmystart_1p", "dmystart_2p", "dmy_sf"}) {
      auto* locator = ZOKX_NEW kxStageLocator();
      locator->coord.Load(kPointsFile, name);
      ASSERT_TRUE(locator->coord.HasNode()) << name;
      if (std::strcmp(name, "dmy_sf") == 0)
        list.sf = locator;
      else
        list.starts.push_back(locator);
    }
    kxStageObjectManager::Create()->SetStage(stageId, &list);
    kxSituationFinish& finish = kxSituationFinish::Get();
    finish.Setup();
    ASSERT_TRUE(finish.CanTrigger());

    Scenes().SceneChange(RoundEnd::kSceneId);
    Scenes().Update();
    RoundEnd* scene = SceneOf<RoundEnd>(RoundEnd::kSceneId);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(RoundEnd::IsFinishAngleOk(), c.stageFinish);
    EXPECT_EQ(scene->situationFinish, c.stageFinish ? 1 : 0);
    EXPECT_TRUE(sound_.Played(RoundEnd::kSoundFinish)) << "the blow is called either way";
    if (c.stageFinish) {
      RunUntil(scene, RoundEnd::kSituationFinish);
      ASSERT_EQ(scene->GetState(), RoundEnd::kSituationFinish);
      RunFrame();
      EXPECT_TRUE(finish.IsActive()) << "the loser is the stage's";
      EXPECT_EQ(fighters_[1].situationFinish, 1);
      EXPECT_FALSE(sound_.Played(18)) << "no retire while the finish plays";
      BattleEndChainTest::RunUntil([&] { return sound_.Played(18); });
      EXPECT_TRUE(finish.IsKo()) << "the retire call waits for the finish's knock-out";
      ASSERT_EQ(scene->GetState(), RoundEnd::kSituationFinish);
      EXPECT_TRUE(sound_.Cued(41)) << "\"signal_retire\"";
    } else {
      EXPECT_FALSE(finish.IsActive());
      RunUntil(scene, RoundEnd::kWaitFallen);
      ASSERT_EQ(scene->GetState(), RoundEnd::kWaitFallen);
      fighters_[0].Become(1);
      fighters_[1].Become(154);
      RunUntil(scene, RoundEnd::kWinMarks, 10);
      ASSERT_EQ(scene->GetState(), RoundEnd::kWinMarks);
      EXPECT_FALSE(finish.IsActive()) << "the stage's finish never began";
      // Off the stage's finish the blow is called "KO", and that alone.
      EXPECT_TRUE(sound_.Played(12) && sound_.Cued(16)) << "\"signal_ko\"";
      EXPECT_FALSE(sound_.Played(18) || sound_.Cued(41)) << "no \"signal_retire\" without the stage's finish";
    }
    ResetChain();
    finish.End();
    finish.Ctrl();
    finish.Release();
    fighters_[1].situationFinish = 0;
    kxStageObjectManager::Destroy();
  }
  for (const char* path : {kxSituationFinish::kParamPath, kFinishFile, kPointsFile})
    zokxTgbinDocManager::Get().Release(path);
}

TEST_F(RoundEndTest, ADrawHoldsTheMarksFor100Frames) {
  RoundEnd* scene = Open({RoundSpec::kTimeUp, -1, 99, 50.0f});
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(Duel().GetJudge().IsDraw(false, -1));
  fighters_[0].Become(1);
  fighters_[1].Become(1);
  RunUntil(scene, RoundEnd::kWinMarks);
  ASSERT_EQ(scene->GetState(), RoundEnd::kWinMarks);
  EXPECT_EQ(RunUntil(scene, RoundEnd::kPoses), 101) << "100 frames held, the state left on the next";
}

TEST_F(RoundEndTest, SkipDuringThePosesStopsTheLinesAndGoesOn) {
  battletest::TestPads pads;
  kxNetManager::SetInstance(&pads);
  RoundEnd* scene = Open({RoundSpec::kTimeUp, 1, 99, 80.0f});
  fighters_[0].Become(1);
  fighters_[1].Become(1);
  RunUntil(scene, RoundEnd::kPoses);
  ASSERT_EQ(scene->GetState(), RoundEnd::kPoses);
  for (int i = 0; i < 5; ++i) RunFrame();
  EXPECT_EQ(scene->GetState(), RoundEnd::kPoses) << "waiting for the winner's pose";
  pads.frame.pressed = RoundEnd::kSkipBit;
  RunFrame();
  pads.frame.pressed = 0;
  EXPECT_EQ(battletest::g_stoppedLines, 1);
  RunFrame();
  EXPECT_NE(Scenes().FindSceneLevel(kxSceneBattleRoundBegin::kSceneId), -1);
  kxNetManager::SetInstance(nullptr);
}

TEST_F(RoundEndTest, TheEndlessBattleResultOpensOnlyBelowTheWinLimit) {
  struct Case {
    const char* name;
    int32_t wins;
    bool opensResult;
  } const cases[] = {{"9,997 wins", 9997, true}, {"9,998 wins", 9998, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetChain();
    Duel().GetDuelParam().SetMode(5);
    Duel().GetDuelParam().GetRule().SetRoundCount(1);
    Duel().SetupJudge();
    kxVersusModeManager::CreateInstance();
    kxVersusModeManager::GetInstance()->GetEndless().wins = c.wins;
    RoundEnd* scene = Open({RoundSpec::kTimeUp, 0, 99, 80.0f});
    ASSERT_TRUE(Duel().GetJudge().IsMatchDecided());
    fighters_[0].Become(1);
    fighters_[1].Become(1);
    for (int i = 0; i < 20 && scene->GetState() != RoundEnd::kMatchEnd; ++i) RunFrame();
    ASSERT_EQ(scene->GetState(), RoundEnd::kMatchEnd);
    RunFrame();
    RunFrame();
    EXPECT_EQ(Scenes().FindSceneLevel(RoundEnd::kEndlessResultScene) != -1, c.opensResult);
    EXPECT_EQ(Scenes().FindSceneLevel(RoundEnd::kSceneId) != -1, c.opensResult) << "popped at the match's end";
  }
}

}  // namespace
