// What runs each time the online menus start, in the scene chain (the online
// root, the menu scene, the pre-process above it): the network start-up and
// the online check on the first entry (the check skipped while an
// invitation is followed), the session, the record read and the penalty
// notice; later entries only settle the friend list and the penalty; a
// start-up failure leaves online play after its message has been up long
// enough; and the penalty notice by level with the abandon counter.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/kxplayerparam.h"
#include "eos/kxeos.h"
#include "gameservice/gameservice.h"
#include "kxsharedobjectregistry.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "modeselect/kxscenemodeselect.h"
#include "net/net.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetstartup.h"
#include "network/scene/onlinescenes_fixture.h"
#include "onlineservices/onlineservices.h"
#include "saverecord.h"
#include "boot/kxscenenetbattlemenu.h"
#include "boot/kxscenenetbattlepreprocess.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/draw/kxuifontapp.h"
#include "testtempdir.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;
namespace ol = platform::onlineservices;
namespace pnet = platform::net;

namespace onlinetest {
namespace {

using Menu = kxSceneNetBattleMenu;
using Pre = kxSceneNetBattlePreProcess;
constexpr uint32_t kDecide = 0x2000;

class PrePad : public kxPadInput {
 public:
  uint32_t GetTriggered() const override { return triggered; }
  uint32_t triggered = 0;
};

class NoFighters : public kxPlayerParam {};

class PreProcessTest : public OnlineScenesTest {
 protected:
  bool StandsIn(int32_t id) const override { return id != Menu::kSceneId; }
  void RegisterMoreStandIns() override { testsupport::RegisterTestScene(58, &CreateScene<ScriptedScene>, "stand-in"); }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OnlineScenesTest::SetUp());
    g_scripts[58] = [](kxScene&) { return true; };
    g_scripts[57] = [](kxScene&) { return true; };  // the record read or write, done at once
    system_ = zokxSystem::Create();
    system_->confirmMask = kDecide;
    ui_.padInput = &pad_;
    kxFramework& fw = kxFramework::Get();
    fw.uiManager = &ui_;
    fade_.Init();
    fw.fade = &fade_;
    // A logged-on platform whose network answers: the start-up and the
    // online check pass.
    ol::ResetForTests();
    ASSERT_TRUE(dir_.WriteFile("gameservice.ini", std::string("[user]\nid=777\n[lobby]\nautostart=0\n")));
    ASSERT_TRUE(gs::Start((dir_ / "gameservice.ini").c_str()));
    kxEos::Initialize(true);
    script_.connected = true;
    script_.checkSucceeds = true;
    pnet::SetScript(&script_);
    kxNetOnlineCheck::SetRoundPause(1);
    fw.onlineCheck = &check_;
    fw.netStartup = &startup_;
    fw.invitedParam = &invited_;
    kxGame::Get().owned.playerParam = &fighters_;
    save_ = std::make_unique<ScopedSaveRecord>();
  }
  void TearDown() override {
    OnlineScenesTest::TearDown();
    kxUiNetBattleManager::Destroy();
    kxFramework& fw = kxFramework::Get();
    check_.Stop();
    fw.uiManager = nullptr;
    ui_.padInput = nullptr;  // the manager would delete it
    fw.fade = nullptr;
    fw.onlineCheck = nullptr;
    fw.netStartup = nullptr;
    fw.invitedParam = nullptr;
    kxNetOnlineCheck::SetRoundPause(500);
    pnet::SetScript(nullptr);
    kxEos::Terminate(true);
    gs::RunCallbacks();
    gs::Shutdown();
    ol::ResetForTests();
    save_.reset();
    kxGame::Get().owned.playerParam = nullptr;
    zokxSystem::Destroy();
  }
  // A frame with the platform's pump and the online services' tick.
  void Frame() {
    RunFrame();
    fade_.Update();
    gs::RunCallbacks();
    if (kxEos* eos = kxEos::Get(false)) eos->Tick();
  }
  // Frames until the menu scene waits on its screens (true) or is gone.
  bool RunToTheMenus(int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      Frame();
      const Menu* menu = SceneOnStack<Menu>(Menu::kSceneId);
      if (menu == nullptr) return false;
      if (menu->GetState() == Menu::kMenus) return true;
    }
    return false;
  }
  // Into online play; the online files the root asks for are not part of
  // this fixture, so their requests are dropped again.
  void EnterMenus() {
    EnterOnline();
    net_.ReleaseUiFiles();
  }
  Pre* PreProcess() const { return SceneOnStack<Pre>(Pre::kSceneId); }

  zokxSystem* system_ = nullptr;
  PrePad pad_;
  kxUiManager ui_;
  kxUiFade fade_;
  testsupport::TestTempDir dir_;
  pnet::Script script_;
  kxNetOnlineCheck check_;
  kxNetStartup startup_;
  kxInvitedParam invited_;
  NoFighters fighters_;
  std::unique_ptr<ScopedSaveRecord> save_;
};

TEST_F(PreProcessTest, TheFirstEntryBringsTheNetworkUpAndLaterOnesSkipToTheFriendList) {
  struct Case {
    const char* name;
    bool session;     // a session exists already (a return after a match)
    bool invitation;  // an invitation is being followed
    std::vector<int32_t> scenes;
  } const cases[] = {
      {"first entry", false, false, {Menu::kSceneId, Pre::kSceneId, 59, 56, 57}},
      {"first entry following an invitation", false, true, {Menu::kSceneId, Pre::kSceneId, 59, 57}},
      {"a later entry", true, false, {Menu::kSceneId, Pre::kSceneId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    g_enterParams.clear();
    net_.recordSyncState = 1;
    ScriptedSession* before = c.session ? NewSession() : nullptr;
    invited_.SetPending(c.invitation ? 1 : 0);
    EnterMenus();
    ASSERT_TRUE(RunToTheMenus());
    std::vector<int32_t> seen;
    for (int32_t id : g_entered)
      if (id != kxSceneNetwork::kSceneId && id != 49) seen.push_back(id);
    EXPECT_EQ(seen, c.scenes);
    ASSERT_NE(net_.session, nullptr) << "a session for the menus";
    if (c.session) {
      EXPECT_EQ(net_.session, before) << "the session of the match stays";
    } else {
      EXPECT_EQ(g_enterParams[57], 0) << "the record is read (mode 0)";
    }
    EXPECT_EQ(PreProcess(), nullptr);
    Scenes().ScenePopAll();
    RunFrame();
    net_.CloseSession();
    invited_.SetPending(0);
  }
}

TEST_F(PreProcessTest, AStartupFailureShowsCodeOneThenLeavesOnlinePlay) {
  kxFramework::Get().netStartup = nullptr;  // nothing can start: error 1
  EnterMenus();
  kxUiNetDialog* dialog = nullptr;
  int shownFrames = 0;
  for (int i = 0; i < 200 && (Count(Menu::kSceneId) == 0 || SceneOnStack<Menu>(Menu::kSceneId) != nullptr); ++i) {
    Frame();
    if (PreProcess() != nullptr && PreProcess()->GetState() == Pre::kFailed) {
      dialog = kxUiNetBattleManager::Get()->GetDialog();
      if (dialog->GetPhase() == kxUiTransition::kOpened) ++shownFrames;
    }
  }
  EXPECT_EQ(SceneOnStack<Menu>(Menu::kSceneId), nullptr) << "the menu scene ends after the failure";
  EXPECT_EQ(Count(56), 0);
  EXPECT_EQ(Count(58), 0);
  ASSERT_NE(dialog, nullptr) << "the failure state ran";
  EXPECT_GE(shownFrames, kxUiNetDialog::DefaultMinShowFrames() - 1) << "the message stayed its minimum time";
  EXPECT_EQ(net_.session, nullptr) << "no session was made";
}

TEST_F(PreProcessTest, APendingPenaltyIsShownByLevelAndApplied) {
  struct Case {
    const char* name;
    uint8_t level;
    const char* notice;
    uint8_t levelAfter;
    uint32_t abandonsAfter;
  } const cases[] = {
      {"level 0", 0, "net_penalty_000", 1, 10},
      {"level 1", 1, "net_penalty_001", 2, 10},
      {"level 3: stays, one more abandon", 3, "net_penalty_003", 3, 11},
      {"a damaged level above 3 reads as 3", 9, "net_penalty_003", 3, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_entered.clear();
    g_enterParams.clear();
    NewSession();  // a return after a match: straight to the notices
    net_.battleRecord.penaltyLevel = c.level;
    net_.SetPenaltyPending(1);
    save_->Get().profile.onlineCounter40 = 10;
    EnterMenus();
    kxUiNetBattleManager* menu = nullptr;
    for (int i = 0; i < 100; ++i) {
      Frame();
      menu = kxUiNetBattleManager::Get();
      if (PreProcess() != nullptr && PreProcess()->GetState() == Pre::kPenalty &&
          menu->GetDialog()->GetPhase() == kxUiTransition::kOpened)
        break;
    }
    ASSERT_NE(PreProcess(), nullptr);
    ASSERT_EQ(PreProcess()->GetState(), Pre::kPenalty);
    EXPECT_STREQ(Pre::PenaltyNotice(c.level), c.notice);
    EXPECT_EQ(menu->GetDialog()->GetButtonKind(), kxUiDialogApp::kOk) << "the notice waits for a confirmation";
    EXPECT_EQ(net_.GetPenaltyState()[1], 1) << "applied once the notice is confirmed";
    menu->DismissDialog(0);  // as the player's confirmation closes it
    ASSERT_TRUE(RunToTheMenus());
    EXPECT_EQ(net_.battleRecord.penaltyLevel, c.levelAfter);
    EXPECT_EQ(net_.GetPenaltyState()[1], 0);
    EXPECT_EQ(save_->Get().profile.onlineCounter40, c.abandonsAfter);
    EXPECT_EQ(Count(57), 1) << "the changed record is written";
    EXPECT_EQ(g_enterParams[57], 3);
    Scenes().ScenePopAll();
    RunFrame();
    net_.CloseSession();
  }
}

TEST_F(PreProcessTest, WithoutAPendingPenaltyNothingIsShownOrWritten) {
  NewSession();
  net_.battleRecord.penaltyLevel = 2;
  net_.SetPenaltyPending(0);
  EnterMenus();
  ASSERT_TRUE(RunToTheMenus());
  EXPECT_EQ(net_.battleRecord.penaltyLevel, 2);
  EXPECT_EQ(Count(57), 0);
}

TEST_F(PreProcessTest, TheOnlineMissionRequestKeepsTheMenuFadeInOff) {
  for (const int32_t mission : {0, 1}) {
    SCOPED_TRACE(mission);
    NewSession();
    int32_t request = mission;
    g_scripts[49] = [&request](kxScene& scene) {
      if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
          shared != nullptr && !shared->Contains(kxSceneModeSelect::kOnlineMissionName))
        kxGameProperty::Set(*shared, scene.GetOwnerRecord(), kxSceneModeSelect::kOnlineMissionName, &request);
      return false;
    };
    Scenes().SceneChange(49);
    RunFrame();
    RunFrame();
    fade_.FadeOut(0);
    for (int i = 0; i < 3; ++i) fade_.Update();
    ASSERT_TRUE(fade_.IsCovered());
    Scenes().SceneChange(kxSceneNetwork::kSceneId);
    RunFrame();
    net_.ReleaseUiFiles();
    bool fadedIn = false;
    for (int i = 0; i < 60 && !fadedIn; ++i) {
      Frame();
      fadedIn = !fade_.IsCovered();
      const Menu* menu = SceneOnStack<Menu>(Menu::kSceneId);
      if (menu != nullptr && menu->GetState() == Menu::kMenus) break;
    }
    EXPECT_EQ(fadedIn, mission == 0);
    Scenes().ScenePopAll();
    RunFrame();
    net_.CloseSession();
    g_scripts.erase(49);
  }
}

}  // namespace
}  // namespace onlinetest
