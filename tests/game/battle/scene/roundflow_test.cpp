#include <gtest/gtest.h>

#include <vector>

#include "owntexts.h"
#include "battle/kxbattlerecord.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/scene/kxscenebattlebegin.h"
#include "battle/scene/kxscenebattlemain.h"
#include "battle/scene/kxscenebattlepause.h"
#include "battle/scene/kxscenebattleroundbegin.h"
#include "battle/scene/kxscenebattleroundmain.h"
#include "battle/scene/kxscenelist.h"
#include "battle/ui/command/kxuitermlist.h"
#include "battlescenefixture.h"
#include "gamedatafolder.h"
#include "messagefilebuilder.h"
#include "ui/kxmessagemanager.h"
#include "network/kxnetbattlescenectrl.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "mode/tutorial/kxuitutorial.h"
#include "zokxhash.h"
#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "mode/pause/kxpauseduelhooks.h"
#include "mode/pause/kxscenepause.h"
#include "mode/pause/kxtaskpause.h"
#include "mode/pause/kxuipause.h"
#include "network/kxnetsession.h"
#include "scriptedinputdevices.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuiobject.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"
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
  // A control whose frame task never runs holds every frame.
  kxNetBattleSceneCtrl ctrl;
  ctrl.frameReady = 0;
  kxNetBattleSceneCtrl::SetInstance(&ctrl);
  Scenes().SceneChange(kxSceneBattleRoundBegin::kSceneId);
  Scenes().Update();
  for (int frame = 0; frame < 100; ++frame) RunFrame();
  EXPECT_EQ(SceneOf<kxScene>(kxSceneBattleRoundMain::kSceneId), nullptr);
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
  EXPECT_EQ(scene->tutorial->GetTutorialKey(), NameCrc32String("WELCOME_INTRO"));
  RunFrame();
  EXPECT_EQ(Scenes().FindSceneLevel(kxSceneBattleRoundBegin::kSceneId), -1);
  scene->tutorial->RequestOpenClose(kxUiObjectBase::kRequestClose);
  // The window closes in its own task, after the scene's step of the frame.
  for (int frame = 0; frame < 3 && scene->window == nullptr; ++frame) RunFrame();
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

// ---- the pause

// A scene the pause leaves to or opens: it publishes an int ("DuelReturnType"
// for the battle root, "StoryReturnType" for the main mode root) and keeps
// the value it was entered or returned to with.
class PauseStandIn : public kxScene {
 public:
  void Begin(const char*) override {
    BeginBase();
    const char* name = GetSceneId() == 16 ? "DuelReturnType" : GetSceneId() == 82 ? "StoryReturnType" : nullptr;
    if (name != nullptr) kxFramework::Get().sharedObjects->Set(GetOwnerRecord(), name, &published);
    if (GetSceneId() == 16) kxFramework::Get().sharedObjects->Set(GetOwnerRecord(), "btlRecord", &record);
  }
  kxBattleRecord record;
  void Update() override {}
  void End() override { EndBase(); }
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    const auto* helper = IsKindOf<kxSceneHelperChangeParam>(param);
    value = helper != nullptr ? helper->value : -2;
  }
  int32_t published = -1;
  int32_t value = -2;
};

class PauseTest : public RoundFlowTest {
 protected:
  static constexpr uint32_t kDecide = 0x2000, kCancel = 0x4000, kStart = 0x8, kSelect = 0x1;

  void RegisterStandIns() override {
    for (int32_t id : {2, 8, 16, 19, 47, 49, 69, 72, 74, 78, 82})
      testsupport::RegisterTestScene(id, &CreateScene<PauseStandIn>, "PauseStandIn");
  }
  void SetUp() override {
    system_ = zokxSystem::Create();
    system_->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) system_->SetPlayerDevice(p, p);
    system_->SetInputOwner(kxPadInput::kInputOwner);
    system_->confirmMask = kDecide;
    system_->cancelMask = kCancel;
    RoundFlowTest::SetUp();
    uiPads_.DisableAllSlots();
    uiPads_.SetSlot(0);
    uiPads_.SetSlot(1);
    ui_.padInput = &uiPads_;
    kxFramework::Get().uiManager = &ui_;
    kxGame::Get().owned.uiObjectList = &elements_;
    kxSceneBattlePause::InstallDuelHooks();
    task_ = std::make_unique<kxTaskPause>();
    fadeTask_.AddTask("FadeMng Ctrl", 42, 0xfffdfff4u, &fade_, &kxUiFade::Update);
    Duel().GetJudge().BeginRound();
    Duel().GetJudge().SetActive();
  }
  void TearDown() override {
    ResetChain();
    fadeTask_.DeleteTasks();
    task_.reset();
    kxSceneBattlePause::RemoveDuelHooks();
    elements_.Clear();
    kxGame::Get().owned.uiObjectList = nullptr;
    ui_.padInput = nullptr;
    kxFramework::Get().uiManager = nullptr;
    kxNetManager::SetInstance(nullptr);
    Duel().GetDuelParam().SetPracticeRecordStatus(0);
    RoundFlowTest::TearDown();
    zokxSystem::Destroy();
  }
  // The stack of a running round: battle root, battle, round main.
  void EnterRound() {
    for (int32_t id : {16, 8, 19}) {
      Scenes().SceneChange(id);
      Scenes().Update();
    }
  }
  // One frame of the running game with the pads' buttons held (pressed
  // this frame as given).
  void Frame(int pad = 0, uint32_t held = 0, uint32_t pressed = 0) {
    devices_.Hold(pad, held, pressed);
    system_->MarkInputChanged();
    system_->UpdateInput();
    uiPads_.Update();
    RunFrame();
    devices_.Hold(pad, 0, 0);
  }
  void Press(uint32_t button, int pad = 0) { Frame(pad, button, button); }
  kxScenePause* Pause(int32_t id = kxSceneBattlePause::kSceneId) { return SceneOf<kxScenePause>(id); }
  kxUiPause* Menu() { return Pause() != nullptr ? Pause()->GetMenu() : nullptr; }
  // Runs frames until the condition holds (at most 120).
  template <class F>
  bool RunUntil(F condition) {
    for (int frame = 0; frame < 120; ++frame) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  bool WindowOpen(kxUiPause* menu) {
    return menu != nullptr && menu->GetWindow() != nullptr &&
           menu->GetWindow()->GetCurrentPhase() == kxUiTransition::kOpened;
  }
  // Opens the pause with start and waits for its menu.
  kxUiPause* OpenPause(int pad = 0) {
    Press(kStart, pad);
    if (!RunUntil([&] { return WindowOpen(Menu()); })) return nullptr;
    return Menu();
  }
  // Decides the menu's row (a question after it answered yes or no).
  void Choose(int32_t row) {
    kxUiPause* menu = Menu();
    ASSERT_TRUE(WindowOpen(menu));
    menu->GetWindow()->list->SetCursor(row, row);
    Press(kDecide);
  }
  void Answer(bool yes) {
    kxUiPause* menu = Menu();
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr && Menu()->IsConfirming() && WindowOpen(Menu()); }));
    menu->GetWindow()->list->SetCursor(yes ? 0 : 1, yes ? 0 : 1);
    Press(kDecide);
  }
  int32_t Top() { return Scenes().GetCurrentSceneId(); }

  testsupport::ScriptedInputDevices devices_;
  zokxSystem* system_ = nullptr;
  kxUiManager ui_;
  kxPadInput uiPads_;
  kxUiObjectList elements_;
  std::unique_ptr<kxTaskPause> task_;
  kxTaskBase fadeTask_;
};

TEST_F(PauseTest, StartOpensTheBattlePauseOnlyDuringAnUndecidedRound) {
  struct Case {
    const char* name;
    bool inRound;
    bool decided;
    bool disabled;
    bool opens;
  };
  const Case cases[] = {
      {"undecided round", true, false, false, true},
      {"after the round result", true, true, false, false},
      {"another scene", false, false, false, false},
      {"disabled", true, false, true, false},
  };
  for (const Case& c : cases) {
    ResetChain();
    Duel().GetJudge().BeginRound();
    Duel().GetJudge().SetActive();
    if (c.decided) {
      fighters_[1].dead = true;
      Duel().GetJudge().Update();
      fighters_[1].dead = false;
      ASSERT_NE(Duel().GetJudge().GetRecord(-1).result, 0) << c.name;
    }
    if (c.inRound) EnterRound();
    if (c.disabled) kxTaskPause::Disable();
    Press(kStart);
    Frame();
    EXPECT_EQ(Scenes().IsSceneInStack(kxSceneBattlePause::kSceneId), c.opens) << c.name;
    if (c.opens) {
      ASSERT_NE(Pause(), nullptr);
      EXPECT_EQ(Pause()->GetReturnedValue(), 0) << c.name;
      EXPECT_EQ(kxFramework::Get().sharedObjects->Find("scene_battle_pause")->Get<kxScenePause>(), Pause());
    }
    kxTaskPause::Enable();
  }
}

TEST_F(PauseTest, ThePausingPadDrivesTheMenuAlone) {
  EnterRound();
  kxUiPause* menu = OpenPause(1);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(uiPads_.lastPad, 1);
  EXPECT_EQ(uiPads_.IsSlotEnabled(1), 1);
  EXPECT_EQ(uiPads_.IsSlotEnabled(0), 0);
  EXPECT_STREQ(menu->GetWindow()->GetTitle().c_str(), kxGetText("pausemenu_t015"));
}

TEST_F(PauseTest, EachPauseStopsTheUpdatesAndPopsItsOwnMask) {
  EnterRound();
  int updates = 0;
  struct Counter : kxTaskBase {
    int* count = nullptr;
    void Step() { ++*count; }
  } update;
  update.count = &updates;
  update.AddTask("duel update", 52, kxSceneBattle::kTaskMask, &update, &Counter::Step);
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(OpenPause(), nullptr);
    EXPECT_EQ(Tasks().GetBlockMask() & 1u, 1u);
    const int before = updates;
    Frame();
    EXPECT_EQ(updates, before) << "the duel's updates stop";
    Press(kCancel);
    ASSERT_TRUE(RunUntil([&] { return !Scenes().IsSceneInStack(kxSceneBattlePause::kSceneId); }));
    EXPECT_EQ(Tasks().GetBlockMask(), 0u) << "pause " << round;
    EXPECT_EQ(Top(), 19);
  }
  update.DeleteTasks();
}

TEST_F(PauseTest, StartInTheMenuResumesLikeCancel) {
  EnterRound();
  ASSERT_NE(OpenPause(), nullptr);
  Press(kStart);
  EXPECT_TRUE(RunUntil([&] { return !Scenes().IsSceneInStack(kxSceneBattlePause::kSceneId); }));
  EXPECT_EQ(Top(), 19);
}

TEST_F(PauseTest, TheMenuResultsLeadOutOfTheBattle) {
  struct Case {
    const char* name;
    int32_t mode;
    bool bothCpu;
    int32_t row;
    int32_t top;         // the scene the pause leaves to
    const char* shared;  // the int written on the way
    int32_t written;
  };
  const Case cases[] = {
      {"restart", 1, false, 2, 8, nullptr, 0},
      {"character select", 1, false, 5, 16, "DuelReturnType", 5},
      {"quit", 1, false, 6, 49, nullptr, 0},
      {"main mode board", 2, false, 6, 82, "StoryReturnType", 0},
      {"tournament's next match", 14, true, 1, 16, "DuelReturnType", 16},
  };
  for (const Case& c : cases) {
    ResetChain();
    Scenes().SceneChange(49);
    Scenes().Update();
    if (c.mode == 2) {
      Scenes().SceneChange(82);
      Scenes().Update();
    }
    Duel().GetDuelParam().SetMode(c.mode);
    Duel().GetDuelParam().GetPlayerParam(0)->SetCpuFlag(c.bothCpu ? 1 : 0);
    Duel().GetDuelParam().GetPlayerParam(1)->SetCpuFlag(c.bothCpu ? 1 : 0);
    EnterRound();
    Duel().GetJudge().BeginRound();
    Duel().GetJudge().SetActive();
    ASSERT_NE(OpenPause(), nullptr) << c.name;
    Choose(c.row);
    Answer(true);
    ASSERT_TRUE(RunUntil([&] { return !Scenes().IsSceneInStack(kxSceneBattlePause::kSceneId); })) << c.name;
    EXPECT_EQ(Top(), c.top) << c.name;
    EXPECT_EQ(Tasks().GetBlockMask(), 0u) << c.name;
    if (c.shared != nullptr) {
      ASSERT_NE(Shared<int32_t>(c.shared), nullptr) << c.name;
      EXPECT_EQ(*Shared<int32_t>(c.shared), c.written) << c.name;
    }
  }
  Duel().GetDuelParam().GetPlayerParam(0)->SetCpuFlag(0);
  Duel().GetDuelParam().GetPlayerParam(1)->SetCpuFlag(0);
}

TEST_F(PauseTest, QuittingOnlineWaitsForTheSessionToEnd) {
  struct LaterSession : kxNetSession {
    LaterSession() { ForceState(kStatePlaying); }
    bool Leave() override {
      ++leaves;
      return true;
    }
    void End() { ForceState(kStateIdle); }
    int leaves = 0;
  } session;
  kxNetManager net;
  net.session = &session;
  kxNetManager::SetInstance(&net);
  Scenes().SceneChange(49);
  Scenes().Update();
  EnterRound();
  ASSERT_NE(OpenPause(), nullptr);
  Choose(6);
  Answer(true);
  ASSERT_TRUE(
      RunUntil([&] { return Pause() != nullptr && Pause()->GetState() == kxScenePause::kStateWaitSessionEnd; }));
  EXPECT_EQ(session.leaves, 1);
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_EQ(Top(), kxSceneBattlePause::kSceneId) << "the pause waits for the session";
  session.End();
  EXPECT_TRUE(RunUntil([&] { return Top() == 49; }));
}

TEST_F(PauseTest, NoOnTheRestartQuestionReturnsToItsRow) {
  EnterRound();
  kxUiPause* menu = OpenPause();
  ASSERT_NE(menu, nullptr);
  Choose(2);
  ASSERT_TRUE(RunUntil([&] { return menu->IsConfirming(); }));
  EXPECT_STREQ(menu->GetAskedQuestion(), "endmenu_q004");
  Answer(false);
  ASSERT_TRUE(RunUntil([&] { return menu->GetSubState() == kxUiPause::kSubMenu && WindowOpen(menu); }));
  EXPECT_EQ(menu->GetWindow()->list->cursor, 2) << "the restart row";
  EXPECT_EQ(menu->GetMenuResult(), 0);
  EXPECT_EQ(Top(), kxSceneBattlePause::kSceneId);
}

TEST_F(PauseTest, PracticeLeavesThroughTheAutomaticSave) {
  Duel().GetDuelParam().SetMode(3);
  EnterRound();
  kxUiPause* menu = OpenPause();
  ASSERT_NE(menu, nullptr);
  int32_t count = 0;
  menu->GetCurrentItems(&count);
  ASSERT_EQ(count, 9);
  EXPECT_FLOAT_EQ(menu->GetWindow()->list->spacing, menu->GetStoredRowSpacing() * 0.75f);
  EXPECT_FLOAT_EQ(menu->GetWindow()->GetPosition().y, menu->GetStoredWindowPosition().y - 20.0f);
  Choose(7);  // character select
  Answer(true);
  ASSERT_TRUE(RunUntil([&] { return Top() == 2; })) << "the automatic save first";
  EXPECT_TRUE(fade_.IsCovered());
  const kxBattleRecord& record = SceneOf<PauseStandIn>(16)->record;
  EXPECT_EQ(record.resetFlags[0], 1) << "the battle record's end flags";
  EXPECT_EQ(record.resetFlags[1], 1);
  Scenes().ScenePop(kxSceneHelperChangeParam(6));
  EXPECT_TRUE(RunUntil([&] { return Top() == 16; }));
}

TEST_F(PauseTest, AScreenOnTopReopensTheMenuAtItsRow) {
  struct Case {
    const char* name;
    int32_t row;
    int32_t screen;
    int32_t returned;
  };
  // Mode 1: the key configuration is row 3, the battle options row 4.
  const Case cases[] = {{"key configuration", 3, 72, 2}, {"battle options", 4, 69, 3}};
  for (const Case& c : cases) {
    ResetChain();
    EnterRound();
    Duel().GetJudge().BeginRound();
    Duel().GetJudge().SetActive();
    ASSERT_NE(OpenPause(), nullptr) << c.name;
    Choose(c.row);
    ASSERT_TRUE(RunUntil([&] { return Top() == c.screen; })) << c.name;
    EXPECT_EQ(Menu()->GetWindow()->IsDrawEnabled(), 0) << c.name << ": hidden while the screen is on top";
    Scenes().ScenePop(kxSceneHelperChangeParam(c.returned));
    ASSERT_TRUE(RunUntil([&] { return WindowOpen(Menu()); })) << c.name;
    EXPECT_EQ(Menu()->GetWindow()->list->cursor, c.row) << c.name;
  }
}

TEST_F(PauseTest, PracticeSelectAndStartRestartAtOnce) {
  Duel().GetDuelParam().SetMode(3);
  EnterRound();
  Frame(0, kSelect | kStart, kSelect | kStart);
  ASSERT_TRUE(RunUntil([&] { return Pause() != nullptr; }));
  kxUiPause* menu = Pause()->GetMenu();
  EXPECT_EQ(Pause()->GetReturnedValue(), kxTaskPause::kValueQuickReset);
  EXPECT_FLOAT_EQ(fade_.step, kxUiFade::StepFor(kxScenePause::kQuickResetFade));
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->IsMenuOpen()) << "no menu";
  EXPECT_EQ(menu->drawPlate, 0);
  EXPECT_TRUE(RunUntil([&] { return Top() == 8; }));
}

TEST_F(PauseTest, ARecordingDummyOpensThePracticeSettingsAndTheirAnswerClosesThePause) {
  for (int32_t answer : {17, 4}) {
    ResetChain();
    Duel().GetDuelParam().SetMode(3);
    Duel().GetDuelParam().SetPracticeRecordStatus(2);
    EnterRound();
    Duel().GetJudge().BeginRound();
    Duel().GetJudge().SetActive();
    Press(kStart);
    ASSERT_TRUE(RunUntil([&] { return Top() == kxScenePause::kPracticeSettingScene; })) << answer;
    EXPECT_EQ(SceneOf<PauseStandIn>(kxScenePause::kPracticeSettingScene)->value, 15);
    EXPECT_FALSE(Pause()->GetMenu()->IsMenuOpen());
    Scenes().ScenePop(kxSceneHelperChangeParam(answer));
    EXPECT_TRUE(RunUntil([&] { return Top() == 19; })) << answer;
  }
}

TEST_F(PauseTest, TheMenuFollowsTheModeAndFadesItsFrameIn) {
  struct Case {
    const char* name;
    int32_t mode;
    bool bothCpu;
    std::vector<int32_t> actions;
  };
  const Case cases[] = {
      {"tournament of two computer sides", 14, true, {20, 18, 7, 9, 3}},
      {"tournament", 14, false, {6, 20, 7, 9, 3}},
      {"first battle", 15, false, {6, 20, 7, 9}},
  };
  for (const Case& c : cases) {
    ResetChain();
    Duel().GetDuelParam().SetMode(c.mode);
    Duel().GetDuelParam().GetPlayerParam(0)->SetCpuFlag(c.bothCpu ? 1 : 0);
    Duel().GetDuelParam().GetPlayerParam(1)->SetCpuFlag(c.bothCpu ? 1 : 0);
    EnterRound();
    Duel().GetJudge().BeginRound();
    Duel().GetJudge().SetActive();
    Press(kStart);
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr && Menu()->IsMenuOpen(); })) << c.name;
    kxUiPause* menu = Menu();
    std::vector<float> opacity;
    for (int frame = 0; frame < 6; ++frame) {
      opacity.push_back(menu->GetFrameOpacity());
      Frame();
    }
    EXPECT_FLOAT_EQ(opacity.back(), 1.0f) << c.name;
    int32_t count = 0;
    const kxUiPauseItem* items = menu->GetCurrentItems(&count);
    std::vector<int32_t> actions;
    for (int32_t i = 0; i < count; ++i) actions.push_back(items[i].action);
    EXPECT_EQ(actions, c.actions) << c.name;
  }
  Duel().GetDuelParam().GetPlayerParam(0)->SetCpuFlag(0);
  Duel().GetDuelParam().GetPlayerParam(1)->SetCpuFlag(0);
}

TEST_F(PauseTest, TheCommandListHidesTheMenuOverTheDarkPlate) {
  EnterRound();
  kxUiPause* menu = OpenPause();
  ASSERT_NE(menu, nullptr);
  Choose(0);
  ASSERT_TRUE(RunUntil([&] { return Top() == kxSceneCommandList::kSceneId; }));
  EXPECT_EQ(menu->GetWindow()->IsDrawEnabled(), 0) << "the menu window is hidden";
  ASSERT_NE(menu->GetPlate(), nullptr);
  EXPECT_FLOAT_EQ(menu->GetPlate()->colour.a, kxUiPause::kPlateDark);
  EXPECT_FLOAT_EQ(menu->GetPlate()->position.z, kxUiPause::kListScreenDepth + 21.0f);
}

TEST_F(PauseTest, ThePauseOutsideABattleHasTheOneRowThatResumes) {
  Scenes().SceneChange(kxScenePauseNotBattle::kSceneId);
  Scenes().Update();
  auto* pause = SceneOf<kxScenePause>(kxScenePauseNotBattle::kSceneId);
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(Tasks().GetBlockMask() & 1u, 1u);
  ASSERT_TRUE(RunUntil([&] { return WindowOpen(pause->GetMenu()); }));
  int32_t count = 0;
  const kxUiPauseItem* items = pause->GetMenu()->GetCurrentItems(&count);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(items[0].label, "ポーズメニューを閉じる");
  EXPECT_STREQ(pause->GetMenu()->GetWindow()->list->GetRow(0)->text, "ポーズメニューを閉じる") << "shown as it is";
  Press(kDecide);
  EXPECT_TRUE(RunUntil([&] { return !Scenes().IsSceneInStack(kxScenePauseNotBattle::kSceneId); }));
  EXPECT_EQ(Tasks().GetBlockMask(), 0u);
}

// Each language folder's pause shows that folder's own texts from the
// generated message table: its title, its rows and their help lines. A
// pause that showed English in another language fails.
TEST_F(PauseTest, EveryLanguageShowsItsOwnTexts) {
  const std::vector<testsupport::LanguageFolder>& cases = testsupport::OtherLanguageFolders();
  // Words a language writes as English does.
  const std::vector<std::pair<std::string, std::string>> same = {{"fre", "Pause"}, {"ger", "Pause"}};
  kxMessageManager messages;
  kxMessageManager* const saved = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  std::vector<uint8_t> table;
  EnterRound();
  auto shown = [&](const char* folder, int32_t language) {
    system_->SelectLanguage(language);
    messages.RemoveAll();
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, table.data(),
                             static_cast<uint32_t>(table.size()));
    std::vector<std::string> texts;
    kxUiPause* menu = OpenPause();
    if (menu == nullptr) {
      ADD_FAILURE() << "the pause did not open";
      return texts;
    }
    texts.push_back(menu->GetWindow()->GetTitle().c_str());
    const kxUiSelectListApp* list = menu->GetWindow()->list;
    for (int32_t i = 0; i < list->GetPlainRowCount(); ++i) {
      texts.push_back(list->GetRow(i)->text != nullptr ? list->GetRow(i)->text : "(none)");
      texts.push_back(list->GetRow(i)->description != nullptr ? list->GetRow(i)->description : "(none)");
    }
    Press(kCancel);
    EXPECT_TRUE(RunUntil([&] { return !Scenes().IsSceneInStack(kxSceneBattlePause::kSceneId); }));
    return texts;
  };
  const std::vector<std::string> english = shown("eng", kxGame::kEnglish);
  ASSERT_GT(english.size(), 6u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    testsupport::ExpectOwnTexts(c.folder, shown(c.folder, c.language), english, same,
                                [](const std::string& e) { return e == "(none)"; });
  }
  system_->SelectLanguage(kxGame::kEnglish);
  kxFramework::Get().messages = saved;
}

}  // namespace
