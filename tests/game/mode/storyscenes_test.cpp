// The story scenes no screen of the main mode opens, pushed by hand: the
// story and secret mission menus (85, 88) over a stand-in of their screen,
// where each result leads, and over the real mission screen (the battle
// started, the support window on return, the easy-beat setting, the secret
// mission list); the scenario select (90) and what it reports;
// the grand opening (84) with no movie to play.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "kxeventmanager.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/story/kxscenestorygrandopening.h"
#include "mode/story/kxscenestorymission.h"
#include "mode/story/kxscenestoryselectscenario.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "mode/story/kxuistorymission.h"
#include "mode/story/kxuistoryselectscenario.h"
#include "mode/story/kxuistorysupportwindow.h"
#include "mode/support/kxsupportitem.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "uiwindowfixture.h"

namespace {

// A scene that stays until it is popped.
class StoryScenesStandIn : public kxScene {
 public:
  void Begin(const char* /*previousName*/) override {}
  void Update() override {}
  void End() override {}
};
kxScene* CreateStoryScenesStandIn(const char* className, int32_t /*sceneId*/) {
  kxScene* scene = new (__FILE__, __LINE__) StoryScenesStandIn();
  scene->SetName(className);
  return scene;
}

// The secret mission list's stand-in keeps the value it was entered with.
int32_t g_secretListParam = -1;
class SecretListStandIn : public StoryScenesStandIn {
 public:
  void OnSceneChanged(kxSceneChangeParamBase* param) override {
    const kxSceneHelperChangeParam* value = IsKindOf<kxSceneHelperChangeParam>(param);
    g_secretListParam = value != nullptr ? value->value : -1;
  }
};
kxScene* CreateSecretListStandIn(const char* className, int32_t /*sceneId*/) {
  kxScene* scene = new (__FILE__, __LINE__) SecretListStandIn();
  scene->SetName(className);
  return scene;
}

// The mission screen's stand-in: it closes with the result the test gives
// as soon as it is asked to open.
int32_t g_storyScreenResult = 0;
int32_t g_storyScreenFromAbove = -1;
class StoryMissionScreenStandIn : public kxUiCmnBase {
 public:
  void RequestOpenClose(int32_t kind) override {
    if (kind != kRequestOpen) return;
    SetResult(g_storyScreenResult);
    state = kCmnClosed;
  }
};
kxUiCmnBase* MakeStoryMissionScreen(const char* /*ctrl*/, const char* /*draw*/, int32_t fromAbove) {
  g_storyScreenFromAbove = fromAbove;
  return new (__FILE__, __LINE__) StoryMissionScreenStandIn();
}

// The fade plate stepped once a frame, as the game's fade task does.
class StoryScenesFadeStep : public kxTaskBase {
 public:
  explicit StoryScenesFadeStep(kxUiFade& fade) : fade_(fade) {
    AddTask("FadeMng Ctrl", 42, 0, this, &StoryScenesFadeStep::Step);
  }

 private:
  void Step() { fade_.Update(); }
  kxUiFade& fade_;
};

class StoryScenesTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    testsupport::InstallKernelManagers(false);
    for (int32_t id : {1, 8, 16, 17, 82})
      testsupport::RegisterTestScene(id, &CreateStoryScenesStandIn, "StoryScenesStandIn");
    testsupport::RegisterTestScene(78, &CreateSecretListStandIn, "SecretListStandIn");
    testsupport::RegisterTestScene(85, &CreateScene<kxSceneStoryMission>, "kxSceneStoryMission");
    testsupport::RegisterTestScene(88, &CreateScene<kxSceneStorySecretMission>, "kxSceneStorySecretMission");
    testsupport::RegisterTestScene(90, &CreateScene<kxSceneStorySelectScenario>, "kxSceneStorySelectScenario");
    testsupport::RegisterTestScene(84, &CreateScene<kxSceneStoryGrandOpening>, "kxSceneStoryGrandOpening");
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    kxSetStoryMissionScreenMaker(&MakeStoryMissionScreen);
    fade_.Init();
    kxFramework::Get().fade = &fade_;
    fadeStep_ = std::make_unique<StoryScenesFadeStep>(fade_);
    kxFramework& fw = kxFramework::Get();
    ASSERT_TRUE(fw.sharedObjects->AttachOwner(ownerFlags_, owner_));
    fw.sharedObjects->Set(owner_, "DuelReturnType", &duelReturn_);
    fw.sharedObjects->Set(owner_, "storySelResult", &selResult_);
    fw.sharedObjects->Set(owner_, "MainmodeReturnBattleResult", &battleResult_);
    kxGame::Get().owned.duelManager = &duel_;
  }
  void TearDown() override {
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
    fw.sharedObjects->Remove(owner_, "DuelReturnType");
    fw.sharedObjects->Remove(owner_, "storySelResult");
    fw.sharedObjects->Remove(owner_, "MainmodeReturnBattleResult");
    kxGame::Get().owned.duelManager = nullptr;
    fw.sharedObjects->DetachOwner(ownerFlags_, owner_);
    fadeStep_.reset();
    fw.fade = nullptr;
    kxSetStoryMissionScreenMaker(nullptr);
    kxSetStoryMissionFiles(nullptr);
    kxSetStorySupportWindowFiles(nullptr);
    ReleaseSupportWindowFiles();
    testsupport::RemoveKernelManagers();
    ReleaseUiFactoryMap();
    UiWindowFixture::TearDown();
  }
  void Frame(uint32_t buttons = 0) {
    Press(buttons);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  // The ids on the stack from the root up.
  std::vector<int32_t> Stack() {
    std::vector<int32_t> ids;
    for (int level = 1; level <= Scenes().GetTop(); ++level)
      if (kxScene* scene = Scenes().GetSceneAt(level)) ids.push_back(scene->GetSceneId());
    return ids;
  }
  // Builds the stack below from stand-ins, then enters `id`.
  void EnterAbove(const std::vector<int32_t>& below, int32_t id, int32_t param) {
    for (int32_t b : below) {
      Scenes().SceneChange(b);
      Frame();
    }
    if (param >= 0)
      Scenes().SceneChange(id, kxSceneHelperChangeParam(param));
    else
      Scenes().SceneChange(id);
    Frame();
  }
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 300) {
    int32_t frames = 0;
    while (!done() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  kxUiFade fade_;
  std::unique_ptr<StoryScenesFadeStep> fadeStep_;
  kxSharedOwnerFlags ownerFlags_;
  kxSharedOwnerRecord owner_;
  // Enters the mission scene over `below` with the real screen and runs until the
  // screen takes input.
  kxUiStoryMission* EnterMission(const std::vector<int32_t>& below, int32_t scene = 85, int32_t param = -1) {
    kxInstallStoryMissionScreen();
    EnterAbove(below, scene, param);
    auto* menu = static_cast<kxSceneStoryMissionBase*>(Scenes().GetSceneAt(Scenes().GetTop()));
    RunUntil([&] { return menu->GetScreen() != nullptr && menu->GetScreen()->GetState() == kxUiCmnBase::kCmnOpen; });
    return static_cast<kxUiStoryMission*>(menu->GetScreen());
  }

  int32_t duelReturn_ = 0;
  int32_t selResult_ = 0;
  int32_t battleResult_ = 0;
  kxDuelManager duel_;
};

TEST_F(StoryScenesTest, TheMissionMenusGoWhereTheScreensResultNames) {
  struct Case {
    const char* name;
    int32_t scene;
    int32_t param;  // -1 none, 1 opened from above
    int32_t result;
    std::vector<int32_t> stack;  // once the menu has gone
    int32_t duelReturn;
  } const cases[] = {
      {"85: 0 goes back to the root", 85, -1, 0, {1, 82}, 0},
      {"85: a scene on the stack is popped back to", 85, -1, 16, {1, 82, 16}, 2},
      {"85: a scene not on the stack takes its place", 85, -1, 17, {1, 82, 16, 17}, 0},
      {"88: a scene on the stack is popped back to", 88, -1, 16, {1, 82, 16}, 2},
      {"88 from above: a scene on the stack only pops", 88, 1, 16, {1, 82, 16}, 0},
      {"88 from above: 0 goes back to the root", 88, 1, 0, {1, 82}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duelReturn_ = 0;
    g_storyScreenResult = c.result;
    EnterAbove({1, 82, 16}, c.scene, c.param);
    ASSERT_EQ(Scenes().GetCurrentSceneId(), c.scene);
    auto* menu = static_cast<kxSceneStoryMissionBase*>(Scenes().GetSceneAt(Scenes().GetTop()));
    RunUntil([&] { return Scenes().GetCurrentSceneId() != c.scene || menu->GetState() == -1; });
    // The request made on the last frame takes effect.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(duelReturn_, c.duelReturn);
    if (c.scene == 88) {
      EXPECT_EQ(g_storyScreenFromAbove, c.param == 1 ? 1 : 0);
    }
    Scenes().ScenePopTo(1);
    Frame();
  }
}

TEST_F(StoryScenesTest, WithoutAScreenTheMissionMenuGoesBackToTheRoot) {
  kxSetStoryMissionScreenMaker(nullptr);
  EnterAbove({1, 82, 16}, 85, -1);
  RunUntil([&] { return Scenes().GetCurrentSceneId() != 85; });
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Stack(), (std::vector<int32_t>{1, 82}));
}

TEST_F(StoryScenesTest, TheScenarioSelectReportsItsResult) {
  // The screen is left with cancel (result 0); for the other case the
  // closed screen's result is set before the scene reads it.
  struct Case {
    const char* name;
    int32_t result;
    int32_t reported;
    bool fades;
  } const cases[] = {
      {"no result: 2 at once", 0, 2, false},
      {"a result: 1 after the fade", 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selResult_ = 0;
    fade_.Reset();
    EnterAbove({1, 82}, 90, -1);
    auto* select = static_cast<kxSceneStorySelectScenario*>(Scenes().GetSceneAt(Scenes().GetTop()));
    RunUntil([&] { return select->GetScreen() != nullptr && select->GetScreen()->IsOpened(); });
    ASSERT_NE(select->GetScreen(), nullptr);
    bool sawFade = false;
    for (int i = 0; i < 300 && Scenes().GetCurrentSceneId() == 90; ++i) {
      kxUiStorySelectScenario* screen = select->GetScreen();
      if (screen != nullptr && screen->IsClosed()) screen->SetResult(c.result);
      if (select->GetState() == kxSceneStorySelectScenario::kLeave && !fade_.IsDone()) sawFade = true;
      Frame(screen != nullptr && screen->GetState() == kxUiCmnBase::kCmnOpen ? kCancel : 0);
    }
    EXPECT_EQ(Stack(), (std::vector<int32_t>{1, 82}));
    EXPECT_EQ(selResult_, c.reported);
    EXPECT_EQ(sawFade, c.fades);
    Scenes().ScenePopTo(1);
    Frame();
  }
}

TEST_F(StoryScenesTest, TheGrandOpeningWithoutAMovieOnlyFadesAndPops) {
  kxSetStoryMovieCalls(nullptr);
  EnterAbove({1, 82}, 84, -1);
  auto* opening = static_cast<kxSceneStoryGrandOpening*>(Scenes().GetSceneAt(Scenes().GetTop()));
  bool coveredWhilePlaying = false;
  const int32_t frames = RunUntil([&] {
    if (Scenes().GetCurrentSceneId() != 84) return true;
    if (opening->GetState() == kxSceneStoryGrandOpening::kMovie && opening->IsMovieStarted() != 0 && fade_.IsFading())
      coveredWhilePlaying = true;
    return false;
  });
  EXPECT_LT(frames, 300);
  EXPECT_TRUE(coveredWhilePlaying) << "the movie that does not play ends in a fade";
  EXPECT_EQ(Stack(), (std::vector<int32_t>{1, 82}));
  EXPECT_EQ(fade_.active, 1);
}

TEST_F(StoryScenesTest, DecideOnTheMissionScreenStartsTheBattle) {
  // No main-mode table is published: the panel has no rules. The battle
  // scene (8) waits below.
  struct Case {
    const char* name;
    int32_t scene;
    int32_t param;
    int32_t duelReturn;
  } const cases[] = {
      {"85 pops back to the battle", 85, -1, 2},
      {"88 pops back to the battle", 88, -1, 2},
      {"88 from above only pops", 88, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duelReturn_ = 0;
    kxUiStoryMission* screen = EnterMission({1, 82, 8}, c.scene, c.param);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetRuleTexts().empty());
    EXPECT_EQ(screen->GetSupportWindow(), nullptr) << "no battle asked for the support window";
    Frame(kDecide);
    EXPECT_EQ(screen->GetResult(), kxUiStoryMission::kStartedResult);
    RunUntil([&] { return Scenes().GetCurrentSceneId() != c.scene; });
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Stack(), (std::vector<int32_t>{1, 82, 8}));
    EXPECT_EQ(duelReturn_, c.duelReturn);
    Scenes().ScenePopTo(1);
    Frame();
  }
}

TEST_F(StoryScenesTest, BackFromABattleTheSupportWindowOpensAtOnce) {
  battleResult_ = 0x100 | 0x20;
  kxUiStoryMission* screen = EnterMission({1, 82});
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen->GetSupportWindow(), nullptr);
  EXPECT_EQ(battleResult_, 0);
  EXPECT_NE(screen->GetMenu()->GetPhase(), kxUiTransition::kOpened) << "the menu does not show first";
}

TEST_F(StoryScenesTest, TheEasyBeatSettingIsStoredOnlyWhenChosen) {
  duel_.GetDuelParam().easyBeatOff = 0;
  kxUiStoryMission* screen = EnterMission({1, 82});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetEasyBeat(), 1);
  struct Case {
    const char* name;
    int32_t decided;  // the list's answer
    int32_t value;    // the option's value under the cursor
    int32_t easyBeatOff;
  } const cases[] = {{"closed without a choice", kxUiSelectListApp::kCancelled, 0, 0}, {"off chosen", 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame(kxUiStoryMission::kSettingBit);
    ASSERT_EQ(screen->IsSettingOpen(), 1);
    kxUiSelectWindowApp* setting = screen->GetSettingWindow();
    RunUntil([&] { return setting->GetPhase() == kxUiTransition::kOpened; });
    setting->GetList()->SelectValueById(0, c.value);
    setting->GetList()->decided = c.decided;
    setting->Close();
    RunUntil([&] { return screen->IsSettingOpen() == 0; });
    EXPECT_EQ(duel_.GetDuelParam().easyBeatOff, c.easyBeatOff);
    RunUntil([&] { return screen->GetMenu()->GetPhase() == kxUiTransition::kOpened; });
  }
  EXPECT_EQ(screen->GetEasyBeat(), 0);
}

TEST_F(StoryScenesTest, TheSecretMissionKeyChangesToTheListAndKeepsTheScreen) {
  g_secretListParam = -1;
  kxUiStoryMission* screen = EnterMission({1, 82});
  ASSERT_NE(screen, nullptr);
  Frame(kxUiStoryMission::kSecretBit);
  EXPECT_FALSE(screen->IsClosed());
  EXPECT_EQ(screen->GetResult(), 0);
  RunUntil([&] { return Scenes().GetCurrentSceneId() == 78; }, 10);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 78);
  EXPECT_EQ(g_secretListParam, 1);
  // The list closes as the real one does (its return value 13): the menu
  // comes back, with its keys, and its decide starts the battle.
  Scenes().ScenePop(kxSceneHelperChangeParam(13));
  RunUntil([&] { return screen->GetMenu()->GetPhase() == kxUiTransition::kOpened; });
  ASSERT_EQ(Scenes().GetCurrentSceneId(), 85);
  EXPECT_EQ(screen->GetMenu()->GetPhase(), kxUiTransition::kOpened) << "the menu stays closed after the list";
  EXPECT_EQ(screen->IsMissionMenuHidden(), 0);
  Frame(kDecide);
  EXPECT_EQ(screen->GetResult(), kxUiStoryMission::kStartedResult);
}

}  // namespace
