#include <gtest/gtest.h>

#include <vector>

#include "battle/scene/kxscenebattle.h"
#include "battle/scene/kxscenebattlebegin.h"
#include "battle/scene/kxscenebattlemain.h"
#include "battle/scene/kxscenebattlepause.h"
#include "battle/scene/kxscenebattleroundbegin.h"
#include "battle/scene/kxscenebattleroundmain.h"
#include "battle/scene/kxscenelist.h"
#include "battle/ui/command/kxuitermlist.h"
#include "battlescenefixture.h"
#include "network/kxnetbattlescenectrl.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "system/ui/kxuibattlewidgets.h"
#include "kxpadinput.h"
#include "system/ui/kxuiclassfactories.h"
#include "testfighter.h"
#include "tgbinloadsystem.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "ui/kxuifade.h"

namespace {

using battletest::BattleChainTest;

// A stand-in fighter that keeps where it was placed.
class PlacedFighter : public testsupport::TestFighter {
 public:
  void Warp(const zokxVector3& p, const zokxVector3& d) override {
    warped = p;
    facing = d;
    ++warps;
  }
  zokxVector3 warped{0, 0, 0};
  zokxVector3 facing{0, 0, 0};
  int32_t warps = 0;
};

// Online play whose pad frames the test sets.
class OnlinePads : public kxNetManager {
 public:
  bool IsOnlinePlay() const override { return true; }
  const kxPadFrame* GetOnlinePadFrame(int32_t slot) override { return slot == 0 ? &frame : nullptr; }
  kxPadFrame frame;
};

int g_stoppedLines = 0;
void CountStoppedLines() { ++g_stoppedLines; }

class RoundFlowTest : public BattleChainTest {
 protected:
  void SetUp() override {
    BattleChainTest::SetUp();
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      Duel().GetSideSlot(side).AddPlayer(&fighters_[side]);
    }
    Duel().GetDuelParam().SetMode(1);
    g_stoppedLines = 0;
    kxBattleSceneHooks hooks;
    hooks.stopSpeakingLines = &CountStoppedLines;
    kxSceneBattle::SetHooks(hooks);
    fade_.Init();
    kxFramework::Get().fade = &fade_;
  }
  void TearDown() override {
    ResetChain();
    kxFramework::Get().fade = nullptr;
    kxSceneBattle::SetHooks(kxBattleSceneHooks{});
    kxNetBattleSceneCtrl::SetInstance(nullptr);
    for (int32_t side = 0; side < 2; ++side) Duel().GetSideSlot(side).RemovePlayer(&fighters_[side]);
    BattleChainTest::TearDown();
  }
  kxSceneBattleBegin* OpenBegin() {
    Scenes().SceneChange(kxSceneBattleBegin::kSceneId);
    Scenes().Update();
    return SceneOf<kxSceneBattleBegin>(kxSceneBattleBegin::kSceneId);
  }
  bool EntranceRequested(int32_t side) {
    const kxPlayerActionManager& a = fighters_[side].GetActionManager();
    return a.IsPendingValid() != 0 && a.GetPending().id == 146;
  }

  PlacedFighter fighters_[2];
  kxUiFade fade_;
};

TEST_F(RoundFlowTest, EntranceOrderFollowsTheFirstSpeaker) {
  struct Case {
    const char* name;
    int32_t speakerValue;
    std::vector<int32_t> order;
  };
  const Case cases[] = {
      {"no speaker", -1, {0, 1}},
      {"speaker 0", 0, {0, 1}},
      {"speaker 1", 1, {1, 0}},
      {"speaker 2", 2, {1}},
  };
  for (const Case& c : cases) {
    ResetChain();
    kxSceneBattleBegin* scene = OpenBegin();
    ASSERT_NE(scene, nullptr) << c.name;
    fighters_[0].Become(1);
    fighters_[1].Become(1);
    scene->firstSpeaker = c.speakerValue == -1 ? 0 : c.speakerValue;
    scene->ChangeState(c.speakerValue != 0 && c.speakerValue != -1 ? kxSceneBattleBegin::kSide1
                                                                   : kxSceneBattleBegin::kSide0);
    std::vector<int32_t> order;
    for (int frame = 0; frame < 10 && scene->GetState() != kxSceneBattleBegin::kReady; ++frame) {
      for (int32_t side = 0; side < 2; ++side) {
        if (!EntranceRequested(side)) continue;
        order.push_back(side);
        EXPECT_EQ(fighters_[1 - side].shown, 0) << c.name << ": the other side waits hidden";
        fighters_[side].Become(146);
        EXPECT_EQ(fighters_[side].GetActionManager().GetCurrentId(), 146) << c.name;
        EXPECT_TRUE(kxSceneBattle::IsActionDone(146, side)) << c.name;
      }
      RunFrame();
    }
    EXPECT_EQ(order, c.order) << c.name;
    EXPECT_EQ(scene->GetState(), kxSceneBattleBegin::kReady) << c.name;
  }
}

TEST_F(RoundFlowTest, SkipStopsTheLinesAndReadiesNextFrameExceptInTheTutorial) {
  OnlinePads pads;
  kxNetManager::SetInstance(&pads);
  struct Case {
    const char* name;
    int32_t mode;
    bool skipped;
  };
  const Case cases[] = {{"versus", 1, true}, {"tutorial", 15, false}};
  for (const Case& c : cases) {
    ResetChain();
    Duel().GetDuelParam().SetMode(c.mode);
    g_stoppedLines = 0;
    kxSceneBattleBegin* scene = OpenBegin();
    ASSERT_NE(scene, nullptr);
    fighters_[0].Become(1);
    scene->ChangeState(kxSceneBattleBegin::kSide0);
    pads.frame.pressed = kxSceneBattleBegin::kSkipBit;
    RunFrame();
    pads.frame.pressed = 0;
    if (!c.skipped) {
      EXPECT_EQ(scene->GetState(), kxSceneBattleBegin::kSide0) << c.name;
      EXPECT_EQ(g_stoppedLines, 0) << c.name;
      continue;
    }
    EXPECT_EQ(scene->GetState(), kxSceneBattleBegin::kSkipped) << c.name;
    EXPECT_EQ(g_stoppedLines, 1) << c.name;
    RunFrame();
    EXPECT_EQ(scene->GetState(), kxSceneBattleBegin::kReady) << c.name;
  }
  kxNetManager::SetInstance(nullptr);
}

TEST_F(RoundFlowTest, ReadyWaitsSixteenFramesOnlineAndForTheFadeOffline) {
  struct Case {
    const char* name;
    int32_t mode;
    int frames;
  };
  // The online count starts at 15 and ends once it falls below 0.
  const Case cases[] = {{"online", 6, 16}, {"offline", 1, 1}};
  for (const Case& c : cases) {
    ResetChain();
    Duel().GetDuelParam().SetMode(c.mode);
    kxSceneBattleBegin* scene = OpenBegin();
    ASSERT_NE(scene, nullptr);
    scene->ChangeState(kxSceneBattleBegin::kReady);
    if (c.mode == 1) {
      EXPECT_EQ(scene->holdFrames, -1);
      EXPECT_EQ(fade_.direction, 2) << "the ready state fades in";
      fade_.Reset();
    }
    int frames = 0;
    while (scene->entranceDone == 0 && frames < 40) {
      scene->UpdateState();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.name;
  }
}

TEST_F(RoundFlowTest, TheFirstRoundCallDoesNotFadeLaterRoundsFadeIn) {
  Scenes().SceneChange(kxSceneBattleRoundBegin::kSceneId);
  Scenes().Update();
  EXPECT_EQ(Duel().GetJudge().GetCurrentRound(), 0);
  EXPECT_EQ(fade_.direction, 0);
  ResetChain();
  Scenes().SceneChange(kxSceneBattleRoundBegin::kSceneId);
  Scenes().Update();
  EXPECT_EQ(Duel().GetJudge().GetCurrentRound(), 1);
  EXPECT_EQ(fade_.direction, 2);
  EXPECT_FLOAT_EQ(fade_.step, kxUiFade::StepFor(750));
}

TEST_F(RoundFlowTest, TheRoundCallHandsOverToTheRunningRoundWithAllActions) {
  Scenes().SceneChange(kxSceneBattleRoundBegin::kSceneId);
  Scenes().Update();
  auto* scene = SceneOf<kxSceneBattleRoundBegin>(kxSceneBattleRoundBegin::kSceneId);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(fighters_[0].GetActionManager().IsEnabled(20), 0) << "basic actions only during the call";
  for (int frame = 0; frame < 100 && SceneOf<kxScene>(kxSceneBattleRoundMain::kSceneId) == nullptr; ++frame) RunFrame();
  EXPECT_NE(SceneOf<kxScene>(kxSceneBattleRoundMain::kSceneId), nullptr);
  EXPECT_TRUE(Duel().GetJudge().IsActive());
  EXPECT_EQ(fighters_[0].GetActionManager().IsEnabled(20), 1);
}

TEST_F(RoundFlowTest, AResultSetDuringARevivalWaitsForIt) {
  Scenes().SceneChange(kxSceneBattleRoundMain::kSceneId);
  Scenes().Update();
  Duel().GetJudge().BeginRound();
  Duel().GetJudge().SetActive();
  fighters_[1].dead = true;
  Duel().GetJudge().Update();
  ASSERT_NE(Duel().GetJudge().GetRecord(-1).result, 0);
  kxPlayerActionRequest revive;
  revive.id = kxSceneBattleRoundMain::kActionRevive;
  fighters_[0].GetActionManager().MakeRequestCurrent(revive);
  ASSERT_EQ(fighters_[0].GetActionManager().GetCurrentId(), kxSceneBattleRoundMain::kActionRevive);
  RunFrame();
  EXPECT_NE(SceneOf<kxScene>(kxSceneBattleRoundMain::kSceneId), nullptr);
  fighters_[0].Become(1);
  RunFrame();
  EXPECT_EQ(SceneOf<kxScene>(kxSceneBattleRoundMain::kSceneId), nullptr);
  EXPECT_NE(Scenes().FindSceneLevel(18), -1);
  fighters_[1].dead = false;
}

TEST_F(RoundFlowTest, OnlineHoldStopsTheRoundScenes) {
  kxNetBattleSceneCtrl ctrl;
  ctrl.holding = 1;
  kxNetBattleSceneCtrl::SetInstance(&ctrl);
  Scenes().SceneChange(kxSceneBattleRoundBegin::kSceneId);
  Scenes().Update();
  for (int frame = 0; frame < 100; ++frame) RunFrame();
  EXPECT_EQ(SceneOf<kxScene>(kxSceneBattleRoundMain::kSceneId), nullptr);
  // Back on top after a scene above it pops: a step permit.
  const int32_t permits = ctrl.stepPermits;
  Scenes().SceneChange(kxSceneBattlePause::kSceneId);
  Scenes().Update();
  Scenes().ScenePop();
  Scenes().Update();
  EXPECT_EQ(ctrl.stepPermits, permits + 1);
  kxNetBattleSceneCtrl::SetInstance(nullptr);
}

TEST_F(RoundFlowTest, PracticeCustomStartPositionsStandAtHeightZero) {
  kxDuelParam& param = Duel().GetDuelParam();
  param.SetMode(3);
  param.GetRule().options.value13 = 4;
  param.GetRule().options.vectors[0] = {100.0f, 200.0f, 50.0f};
  param.GetRule().options.vectors[1] = {-100.0f, -200.0f, 30.0f};
  kxSceneBattle::PlaceFighter(0);
  kxSceneBattle::PlaceFighter(1);
  EXPECT_FLOAT_EQ(fighters_[0].warped.x, 100.0f);
  EXPECT_FLOAT_EQ(fighters_[0].warped.y, 200.0f);
  EXPECT_FLOAT_EQ(fighters_[0].warped.z, 0.0f);
  EXPECT_FLOAT_EQ(fighters_[1].warped.x, -100.0f);
  EXPECT_FLOAT_EQ(fighters_[1].warped.z, 0.0f);
  param.GetRule().options = kxDuelOptions{};
}

TEST_F(RoundFlowTest, TutorialWelcomeComesBeforeTheFirstRound) {
  Duel().GetDuelParam().SetMode(15);
  Scenes().SceneChange(kxSceneBattleMain::kSceneId);
  Scenes().Update();
  auto* scene = SceneOf<kxSceneBattleMain>(kxSceneBattleMain::kSceneId);
  ASSERT_NE(scene, nullptr);
  RunFrame();
  ASSERT_NE(scene->tutorial, nullptr);
  EXPECT_STREQ(scene->tutorial->tutorialName, "WELCOME_INTRO");
  RunFrame();
  EXPECT_EQ(Scenes().FindSceneLevel(kxSceneBattleRoundBegin::kSceneId), -1);
  scene->tutorial->finished = 1;
  RunFrame();
  ASSERT_NE(scene->window, nullptr);
  EXPECT_EQ(Scenes().FindSceneLevel(kxSceneBattleRoundBegin::kSceneId), -1);
  scene->window->kxUiTransition::Close();
  for (int frame = 0; frame < 60 && Scenes().FindSceneLevel(kxSceneBattleRoundBegin::kSceneId) == -1; ++frame)
    RunFrame();
  EXPECT_NE(Scenes().FindSceneLevel(kxSceneBattleRoundBegin::kSceneId), -1);
}

TEST_F(RoundFlowTest, PausingStopsTheDuelUpdatesUntilItCloses) {
  int updates = 0, draws = 0;
  struct Counter : kxTaskBase {
    int* count = nullptr;
    void Step() { ++*count; }
  } update, draw;
  update.count = &updates;
  draw.count = &draws;
  update.AddTask("duel update", 52, kxSceneBattle::kTaskMask, &update, &Counter::Step);
  draw.AddTask("duel draw", 100, kxSceneBattle::kTaskMask, &draw, &Counter::Step);
  Scenes().SceneChange(kxSceneBattlePause::kSceneId);
  Scenes().Update();
  EXPECT_EQ(Tasks().GetBlockMask() & 1u, 1u);
  RunFrame();
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(draws, 1);
  Scenes().ScenePop();  // the resume
  Scenes().Update();
  EXPECT_EQ(Tasks().GetBlockMask(), 0u);
  RunFrame();
  EXPECT_EQ(updates, 1);
}

TEST_F(RoundFlowTest, ClosingTheTournamentPauseGivesEachHumanEntrantItsSlot) {
  kxUiManager ui;
  kxPadInput pads;
  ui.padInput = &pads;
  kxFramework::Get().uiManager = &ui;
  kxDuelParam& param = Duel().GetDuelParam();
  param.SetMode(14);
  param.GetPlayerParam(0)->SetSlot(3);
  param.GetPlayerParam(1)->SetSlot(5);
  Scenes().SceneChange(kxSceneBattlePause::kSceneId);
  Scenes().Update();
  Scenes().ScenePop();  // the resume
  Scenes().Update();
  EXPECT_EQ(pads.IsSlotEnabled(3), 1);
  EXPECT_EQ(pads.IsSlotEnabled(5), 1);
  EXPECT_EQ(pads.IsSlotEnabled(0), 0);
  EXPECT_EQ(pads.IsSlotEnabled(1), 0);
  param.GetPlayerParam(0)->SetSlot(0);
  param.GetPlayerParam(1)->SetSlot(1);
  ui.padInput = nullptr;
  kxFramework::Get().uiManager = nullptr;
}

class ListSceneTest : public RoundFlowTest {
 protected:
  void SetUp() override {
    RoundFlowTest::SetUp();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
  }
  void TearDown() override {
    ResetChain();
    ReleaseUiFactoryMap();
    testsupport::TgbinLoadSystem::WaitIdle();
    RoundFlowTest::TearDown();
  }
  // Runs the container loads (the window's files are not there).
  testsupport::TgbinLoadSystem load_;
  // Runs frames until the list scene's window is open.
  kxSceneListBase* OpenList(int32_t id) {
    Scenes().SceneChange(id);
    Scenes().Update();
    auto* scene = SceneOf<kxSceneListBase>(id);
    // The window's UI files are not there: their loads end failed, and the
    // window opens without those parts.
    for (int frame = 0; frame < 10 && scene != nullptr && scene->GetState() != 2; ++frame) {
      testsupport::TgbinLoadSystem::WaitIdle();
      RunFrame();
    }
    return scene;
  }
};

TEST_F(ListSceneTest, ATermListOutsideABattleIsNotOpenedFromIt) {
  kxSceneListBase* list = OpenList(kxSceneTermList::kSceneId);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->window, nullptr);
  EXPECT_FALSE(static_cast<kxUiTermList*>(list->window)->IsInBattle());
}

TEST_F(ListSceneTest, LeavingAListReturnsItsChoiceToThePause) {
  struct Case {
    const char* name;
    int32_t sceneId;
    int32_t result;
    int32_t returned;  // -1: the pause ended with the list (back to the game)
  };
  const Case cases[] = {
      {"command list without a choice", kxSceneCommandList::kSceneId, 0, -1},
      {"command list with a choice", kxSceneCommandList::kSceneId, 1, 1},
      {"term list with a choice", kxSceneTermList::kSceneId, 1, 1},
  };
  for (const Case& c : cases) {
    ResetChain();
    Scenes().SceneChange(kxSceneBattlePause::kSceneId);
    Scenes().Update();
    auto* pause = SceneOf<kxSceneBattlePause>(kxSceneBattlePause::kSceneId);
    ASSERT_NE(pause, nullptr);
    kxSceneListBase* list = OpenList(c.sceneId);
    ASSERT_NE(list, nullptr) << c.name;
    ASSERT_NE(list->window, nullptr) << c.name;
    if (c.sceneId == kxSceneTermList::kSceneId) {
      EXPECT_TRUE(static_cast<kxUiTermList*>(list->window)->IsInBattle()) << c.name;
    }
    list->window->SetResult(c.result);
    list->window->RequestOpenClose(kxUiCmnBase::kRequestClose);
    for (int frame = 0; frame < 5 && Scenes().FindSceneLevel(c.sceneId) != -1; ++frame) RunFrame();
    EXPECT_EQ(Scenes().FindSceneLevel(c.sceneId), -1) << c.name;
    if (c.returned < 0) {
      for (int frame = 0; frame < 3; ++frame) RunFrame();
      EXPECT_EQ(Scenes().FindSceneLevel(kxSceneBattlePause::kSceneId), -1) << c.name;
      continue;
    }
    ASSERT_NE(Scenes().FindSceneLevel(kxSceneBattlePause::kSceneId), -1) << c.name;
    EXPECT_EQ(pause->GetReturnedValue(), c.returned) << c.name;
    RunFrame();
    EXPECT_EQ(pause->GetState(), kxScenePause::kStateMenu) << c.name << ": the menu opens again";
  }
}

TEST(BattlePauseMenu, MenuKindByDuelMode) {
  const int32_t kinds[][2] = {{2, 6}, {3, 3}, {4, 4}, {5, 4}, {8, 7}, {10, 1}, {14, 8}, {15, 9}, {1, 2}, {6, 2}};
  for (const auto& k : kinds) EXPECT_EQ(kxSceneBattlePause::MenuKindForMode(k[0]), k[1]) << "mode " << k[0];
}

}  // namespace
