// The online versus menus in the scene chain: the online root opens the menu
// scene, which runs the pre-process scene first and then follows the menu
// manager's screen code to the match, to training or out of online play; a
// failed pre-process ends it, and a menu without its screens still lets the
// player leave with the cancel button.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kxpadinput.h"
#include "kxscenehelperchangeparam.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuivsonlinebase.h"
#include "network/scene/onlinescenes_fixture.h"
#include "boot/kxscenenetbattlemenu.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace onlinetest {
namespace {

using Menu = kxSceneNetBattleMenu;
constexpr uint32_t kCancel = 0x4000;

// A screen that asks for one code as soon as it is current.
class CodeScreen : public kxUiVsOnlineBase {
 public:
  explicit CodeScreen(int32_t code) : code_(code) {}
  int32_t GetNextScreen() override { return code_; }

 private:
  int32_t code_;
};

class MenuPad : public kxPadInput {
 public:
  uint32_t GetTriggered() const override { return triggered; }
  uint32_t triggered = 0;
};

// A sound system that holds a set of music ids and records the sets and
// the scene music asked of it.
class MenuSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  void LoadSoundSet(int32_t mode, int32_t, int32_t) override { sets.push_back(mode); }
  void PlaySceneBgm(int32_t situation, int32_t) override { music.push_back(situation); }
  bool IsBgmLoaded(int32_t id) const override { return loaded.count(id) != 0; }
  std::set<int32_t> loaded;
  std::vector<int32_t> sets, music;
};

// The stand-in pre-process: it pops at once, with a helper parameter when
// the case asks for one, after the case's set-up ran.
inline int32_t g_preProcessParam = -1;
inline std::function<void()> g_preProcessSetup;

class PreProcessStandIn : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {
    if (popped_) return;
    popped_ = true;
    if (g_preProcessSetup) g_preProcessSetup();
    if (g_preProcessParam >= 0) {
      kxFramework::Get().sceneManager->ScenePop(kxSceneHelperChangeParam(g_preProcessParam));
    } else {
      kxFramework::Get().sceneManager->ScenePop();
    }
  }
  void End() override { EndBase(); }

 private:
  bool popped_ = false;
};

class BattleMenuTest : public OnlineScenesTest {
 protected:
  // The shutdown and the pre-process are stand-ins here.
  void RegisterMoreStandIns() override {
    testsupport::RegisterTestScene(58, &CreateScene<ScriptedScene>, "stand-in");
    testsupport::RegisterTestScene(Menu::kPreProcessScene, &CreateScene<PreProcessStandIn>, "stand-in");
  }
  bool StandsIn(int32_t id) const override { return id != Menu::kSceneId; }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnlineScenesTest::SetUp());
    g_scripts[58] = [](kxScene&) { return true; };
    g_preProcessParam = -1;
    g_preProcessSetup = nullptr;
    system_ = zokxSystem::Create();
    system_->cancelMask = kCancel;
    ui_.padInput = &pad_;
    kxFramework::Get().uiManager = &ui_;
  }
  void TearDown() override {
    OnlineScenesTest::TearDown();
    kxUiNetBattleManager::Destroy();
    kxFramework::Get().uiManager = nullptr;
    ui_.padInput = nullptr;  // the manager would delete it
    zokxSystem::Destroy();
    g_preProcessSetup = nullptr;
  }
  // Into online play; the online files the root asks for are not part of
  // this fixture, so their requests are dropped again.
  void EnterMenus() {
    EnterOnline();
    net_.ReleaseUiFiles();
  }
  Menu* MenuScene() const { return SceneOnStack<Menu>(Menu::kSceneId); }
  bool RunUntil(const std::function<bool()>& done, int limit = 60) {
    for (int i = 0; i < limit && !done(); ++i) RunFrame();
    return done();
  }

  zokxSystem* system_ = nullptr;
  MenuPad pad_;
  kxUiManager ui_;
};

TEST_F(BattleMenuTest, TheScreenCodeDecidesTheMatchTrainingOrLeaving) {
  struct Case {
    const char* name;
    int32_t code;
    int32_t rootState;  // what the root made of the result: a match, or training and the menu again
    int shutdowns;
    int battles;
  } const cases[] = {
      {"-2: the match starts (result 2)", kVsOnlineMatchStart, kxSceneNetwork::kBattle, 0, 1},
      {"-5: training while waiting (result 3)", kVsOnlineTraining, kxSceneNetwork::kStart, 0, 1},
      {"-4: online play is left through the shutdown", kVsOnlineLeave, -1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    g_scripts[16] = [](kxScene&) { return false; };  // the battle stays; the case ends there
    g_preProcessSetup = [&c] { kxUiNetBattleManager::Get()->AdoptScreen(0, new CodeScreen(c.code)); };
    EnterMenus();
    for (int i = 0; i < 60 && Count(16) == 0 && Root() != nullptr; ++i) RunFrame();
    EXPECT_EQ(kxUiNetBattleManager::Get(), nullptr) << "the menu scene ends and takes its manager with it";
    EXPECT_EQ(Count(Menu::kSceneId), 1);
    EXPECT_EQ(Count(Menu::kPreProcessScene), 1) << "the pre-process runs first";
    EXPECT_EQ(Count(58), c.shutdowns);
    RunFrames(3);
    EXPECT_EQ(Count(16), c.battles);
    if (c.battles != 0) {
      ASSERT_NE(Root(), nullptr);
      EXPECT_EQ(Root()->GetState(), c.rootState);
    } else {
      EXPECT_EQ(Root(), nullptr) << "online play ended";
    }
    Scenes().ScenePopAll();
    RunFrame();
    net_.CloseSession();
  }
}

TEST_F(BattleMenuTest, OnlyAFailedPreProcessEndsTheMenu) {
  struct Case {
    const char* name;
    int32_t param;
    bool ends;
  } const cases[] = {
      {"value 1: failure", 1, true},
      {"value 2: ignored", 2, false},
      {"value 0: ignored", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    g_preProcessParam = c.param;
    EnterMenus();
    RunFrames(8);
    EXPECT_EQ(MenuScene() == nullptr, c.ends);
    EXPECT_EQ(Count(58), 0) << "no shutdown: the root leaves online play itself";
    if (!c.ends) {
      ASSERT_NE(MenuScene(), nullptr);
      EXPECT_EQ(MenuScene()->GetState(), Menu::kMenus);
    }
    Scenes().ScenePopAll();
    RunFrame();
  }
}

// No screen of the menus exists (all taken away again): the match
// select's code waits, the key help offers the way back, and cancel leaves
// online play.
TEST_F(BattleMenuTest, WithoutScreensCancelStillLeaves) {
  g_preProcessSetup = [] {
    for (int32_t i = 0; i < kVsOnlineScreenCount; ++i) kxUiNetBattleManager::Get()->AdoptScreen(i, nullptr);
  };
  EnterMenus();
  RunFrames(6);
  ASSERT_NE(MenuScene(), nullptr);
  ASSERT_EQ(MenuScene()->GetState(), Menu::kMenus);
  kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetCurrentScreen(), kVsOnlineNoRequest) << "nothing opened";
  EXPECT_NE(menu->GetKeyHelp()->GetPhase(), kxUiTransition::kClosed) << "the key help shows the way back";
  RunFrames(10);
  EXPECT_EQ(MenuScene()->GetState(), Menu::kMenus) << "it waits without a press";
  pad_.triggered = kCancel;
  RunFrame();
  pad_.triggered = 0;
  ASSERT_TRUE(RunUntil([this] { return MenuScene() == nullptr; }));
  EXPECT_EQ(Count(58), 1) << "left through the shutdown";
}

}  // namespace
}  // namespace onlinetest

namespace onlinetest {
namespace {

// The menu's own sound set, then the music by what the sound system holds
// (three tests in turn), and the front end's music again when it ends.
TEST_F(BattleMenuTest, MenuMusicFollowsTheLoadedMusic) {
  struct Case {
    const char* name;
    std::set<int32_t> loaded;
    std::vector<int32_t> music;
  } const cases[] = {
      {"nothing loaded", {}, {40, 41}},
      {"music 45", {45}, {4, 40, 41}},
      {"music 1 and 74", {1, 74}, {8, 41}},
      {"music 45, 1 and 74", {45, 1, 74}, {4, 8, 41}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuSound sound;
    sound.loaded = c.loaded;
    kxSndSys::SetInstance(&sound);
    g_preProcessParam = 1;  // the menu ends straight after the pre-process
    EnterMenus();
    RunFrames(8);
    EXPECT_EQ(MenuScene(), nullptr);
    kxSndSys::SetInstance(nullptr);
    EXPECT_EQ(sound.sets, std::vector<int32_t>{Menu::kSoundSet});
    EXPECT_EQ(sound.music, c.music);
    Scenes().ScenePopAll();
    RunFrame();
  }
}

}  // namespace
}  // namespace onlinetest
