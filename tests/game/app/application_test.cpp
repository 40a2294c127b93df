#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kxframework.h"
#include "kxfwinitparam.h"
#include "kxscene.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "app/systemdialoginvited.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetworkwrapper.h"
#include "network/kxtrophymanager.h"
#include "sound/kxsndsys.h"
#include "app/kxapplication.h"
#include "app/kxappwindowproc.h"
#include "window/window.h"
#include "zokxsystem.h"
#include "savedata/kxsaveachievement.h"
#include "saverecord.h"

namespace win = platform::window;

namespace {

// A sound system that records volumes and pauses.
struct RecordingSound : kxSndSys {
  float volumes[kVolumeCount] = {0.9f, 0.8f, 0.7f, 0.6f};
  int categoriesPaused = 0;
  int voicesPaused = 0;
  int32_t gamePause = 0;
  std::vector<std::string> log;

  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  float GetVolume(int32_t v) const override { return volumes[v]; }
  void SetVolume(int32_t v, float value) override {
    volumes[v] = value;
    log.push_back("volume" + std::to_string(v));
  }
  void PauseCategories() override { categoriesPaused = 1; }
  void ResumeCategories() override { categoriesPaused = 0; }
  void SetVoicesPaused(bool paused) override { voicesPaused = paused ? 1 : 0; }
  int32_t GetGamePauseFlag() const override { return gamePause; }
};

struct PlainScene : kxScene {
  void Begin(const char*) override {}
  void Update() override {}
  void End() override {}
};
kxScene* MakeScene(const char*, int32_t) { return kxNew<PlainScene>(); }

int64_t g_notifications = 0;
int32_t g_lastNotification = 0;
int32_t RecordNotify(int32_t notification, int64_t, const void* message) {
  ++g_notifications;
  g_lastNotification = notification;
  const auto* record = static_cast<const kxWindowMessageRecord*>(message);
  EXPECT_NE(record, nullptr);
  if (record != nullptr) {
    EXPECT_EQ(record->message, platform::window::kMsgClose);
  }
  return 1;
}

// The framework with a root scene, the application initialised with its
// suspend task, a recording sound system and a scripted window whose
// procedure is the application's hook.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSndSys::SetInstance(&sound_);
    kxFwInitParam start;
    start.rootScene.factory = &MakeScene;
    std::snprintf(start.rootScene.className, sizeof start.rootScene.className, "SceneRoot");
    fw().Initialize(start);
    kxSceneRegistration record;
    record.factory = &MakeScene;
    for (int32_t id : {kxApplication::kNetworkRootSceneId, kAppBattleSceneId}) {
      std::snprintf(record.className, sizeof record.className, "scene%d", static_cast<int>(id));
      fw().sceneManager->RegisterScene(id, record);
    }
    fw().RunFrame();  // the root scene enters
    app().Initialize();
    win::WindowDesc desc;
    desc.proc = &AppWindowProc;
    window_ = win::MakeScriptedWindow(desc);
  }
  void TearDown() override {
    window_.reset();
    ResetAppWindow();
    zokxSetCloseHook(nullptr);
    kxNetworkWrapper::SetDuelModeQuery(nullptr);
    app().Terminate();
    app().suspended = 0;
    app().suspendPausePushed = 0;
    kxApplication::SetCommandLine(nullptr);
    fw().inactiveReasons = 0;
    fw().applicationFlags[0] = 1;
    fw().Terminate();
    MuteSoundWhileSuspended(0);
    kxSndSys::SetInstance(nullptr);
  }
  static kxFramework& fw() { return kxFramework::Get(); }
  static kxApplication& app() { return GetApplication(); }
  uint32_t Mask() const { return fw().taskManager->GetBlockMask(); }
  void Send(uint32_t message, uintptr_t wparam) {
    window_->PushRaw(message, wparam, 0);
    window_->PumpMessages();
  }
  void PushScene(int32_t id) {
    fw().sceneManager->ScenePush(id);
    fw().RunFrame();
    ASSERT_TRUE(fw().sceneManager->IsSceneInStack(id));
  }
  bool Muted() const {
    for (float v : sound_.volumes)
      if (v != 0.0f) return false;
    return true;
  }

  RecordingSound sound_;
  std::unique_ptr<win::ScriptedWindow> window_;
};

TEST_F(ApplicationTest, CreateSetsTheTitleAndStoresTheWindow) {
  EXPECT_EQ(GetAppWindow(), window_.get());
  ASSERT_FALSE(window_->Log().empty());
  EXPECT_EQ(window_->Log().front(), std::string("title ") + kAppTitle);
  EXPECT_STREQ(kAppShortTitle, "QELR");
  EXPECT_STREQ(app().bootSceneName.c_str(), "kxSceneBootRoot");
  EXPECT_NE(app().invitedDialog, nullptr);
}

// Only the stored window's destruction forgets it; afterwards nothing
// reaches the freed window through the stored pointer.
TEST_F(ApplicationTest, TheStoredWindowIsForgottenWhenItIsDestroyed) {
  auto other = win::MakeScriptedWindow({});
  AppWindowProc(other.get(), win::kMsgDestroy, 0, 0);
  EXPECT_EQ(GetAppWindow(), window_.get());
  window_->Destroy();
  EXPECT_EQ(GetAppWindow(), nullptr);
  window_.reset();
  EXPECT_EQ(GetAppWindow(), nullptr);
}

TEST_F(ApplicationTest, OfflineSuspensionBlocksUpdatesMutesAndPausesUntilActiveAgain) {
  Send(win::kMsgActivate, win::kInactive);
  EXPECT_EQ(fw().inactiveReasons, kxFramework::kInactiveWindow);
  fw().RunFrame();
  EXPECT_EQ(app().IsSuspended(), 1);
  EXPECT_EQ(Mask(), kxApplication::kSuspendBlockMask);
  EXPECT_TRUE(Muted());
  EXPECT_EQ(sound_.categoriesPaused, 1);
  EXPECT_EQ(sound_.voicesPaused, 1);
  fw().RunFrame();  // a second frame pushes nothing more
  fw().taskManager->PopBlockMask();
  EXPECT_EQ(Mask(), 0u);
  fw().taskManager->PushBlockMask(kxApplication::kSuspendBlockMask);

  Send(win::kMsgActivate, win::kActive);
  fw().RunFrame();
  EXPECT_EQ(app().IsSuspended(), 0);
  EXPECT_EQ(Mask(), 0u);
  EXPECT_FLOAT_EQ(sound_.volumes[0], 0.9f);
  EXPECT_FLOAT_EQ(sound_.volumes[3], 0.6f);
  EXPECT_EQ(sound_.categoriesPaused, 0);
  EXPECT_EQ(sound_.voicesPaused, 0);
}

TEST_F(ApplicationTest, OnlineSuspensionOnlyMutes) {
  PushScene(kxApplication::kNetworkRootSceneId);
  Send(win::kMsgActivate, uintptr_t{1} << 16 | win::kActive);  // minimised
  fw().RunFrame();
  EXPECT_EQ(app().IsSuspended(), 1);
  EXPECT_EQ(Mask(), 0u);
  EXPECT_TRUE(Muted());
  EXPECT_EQ(sound_.categoriesPaused, 0);
  Send(win::kMsgActivate, win::kActive);
  fw().RunFrame();
  EXPECT_EQ(app().IsSuspended(), 0);
  EXPECT_FLOAT_EQ(sound_.volumes[1], 0.8f);
}

TEST_F(ApplicationTest, OverlayAndInactiveWindowKeepTheGameSuspendedUntilBothAreGone) {
  Send(win::kMsgOverlay, 0);
  Send(win::kMsgActivate, win::kInactive);
  fw().RunFrame();
  EXPECT_EQ(fw().inactiveReasons, kxFramework::kInactiveOverlay | kxFramework::kInactiveWindow);
  Send(win::kMsgActivate, win::kActive);
  fw().RunFrame();
  EXPECT_EQ(app().IsSuspended(), 1);
  EXPECT_EQ(Mask(), kxApplication::kSuspendBlockMask);
  Send(win::kMsgOverlay, 1);
  fw().RunFrame();
  EXPECT_EQ(app().IsSuspended(), 0);
  EXPECT_EQ(Mask(), 0u);
}

TEST_F(ApplicationTest, ReleaseSuspendPausePopsTheMaskButKeepsTheMute) {
  Send(win::kMsgActivate, win::kInactive);
  fw().RunFrame();
  app().ReleaseSuspendPause();
  EXPECT_EQ(Mask(), 0u);
  EXPECT_EQ(sound_.categoriesPaused, 0);
  EXPECT_TRUE(Muted());
  Send(win::kMsgActivate, win::kActive);
  fw().RunFrame();
  EXPECT_EQ(Mask(), 0u);  // nothing popped twice
  EXPECT_FALSE(Muted());
}

TEST_F(ApplicationTest, GamePauseLeavesVoicesAlone) {
  sound_.gamePause = 1;
  SetSystemPause(1);
  EXPECT_EQ(sound_.categoriesPaused, 1);
  EXPECT_EQ(sound_.voicesPaused, 0);
  SetSystemPause(0);
}

TEST_F(ApplicationTest, CloseNotifiesTheEngineAndFreesAShowingInvitation) {
  zokxSetCloseHook(&RecordNotify);
  g_notifications = 0;
  Send(win::kMsgClose, 0);
  EXPECT_EQ(g_notifications, 1);
  EXPECT_EQ(g_lastNotification, kZokxNotifyWindowClosed);

  fw().taskManager->PushBlockMask(0x10);
  fw().sceneManager->holdRequests = 1;
  app().invitedDialog->SetShowing(1);
  Send(win::kMsgClose, 0);
  EXPECT_EQ(Mask(), 0u);
  EXPECT_EQ(fw().sceneManager->holdRequests, 0);
  EXPECT_EQ(g_notifications, 2);
}

TEST_F(ApplicationTest, DeviceChangeIsHandledOnlyDuringAnOnlineBattle) {
  EXPECT_EQ(AppWindowProc(window_.get(), win::kMsgDeviceChange, win::kDeviceArrival, 0), 1);
  PushScene(kAppBattleSceneId);
  EXPECT_EQ(AppWindowProc(window_.get(), win::kMsgDeviceChange, win::kDeviceArrival, 0), 1);
  kxNetworkWrapper::SetDuelModeQuery([] { return int32_t{6}; });
  EXPECT_EQ(AppWindowProc(window_.get(), win::kMsgDeviceChange, win::kDeviceArrival, 0), 0);
}

TEST_F(ApplicationTest, WindowDragPausesOfflineAndMutesOnline) {
  EXPECT_EQ(AppWindowProc(window_.get(), kAppMsgEnterSizeMove, 0, 0), 0);
  EXPECT_EQ(sound_.categoriesPaused, 1);
  EXPECT_FALSE(Muted());
  AppWindowProc(window_.get(), kAppMsgExitSizeMove, 0, 0);
  EXPECT_EQ(sound_.categoriesPaused, 0);

  fw().applicationFlags[0] = 0;  // pause not allowed (online)
  AppWindowProc(window_.get(), kAppMsgEnterSizeMove, 0, 0);
  EXPECT_EQ(sound_.categoriesPaused, 0);
  EXPECT_TRUE(Muted());
  AppWindowProc(window_.get(), kAppMsgExitSizeMove, 0, 0);
  EXPECT_FALSE(Muted());
}

TEST_F(ApplicationTest, AchievementsAreRegisteredWithTheirFlags) {
  const kxTrophyManager* trophies = fw().trophies;
  ASSERT_NE(trophies, nullptr);
  ASSERT_EQ(trophies->GetCount(), kxApplication::kAchievementCount);
  EXPECT_STREQ(trophies->GetName(0), "ACHIEVEMENT_ID_00");
  EXPECT_EQ(trophies->IsCounted(0), 0);
  EXPECT_STREQ(trophies->GetName(45), "ACHIEVEMENT_ID_45");
  EXPECT_EQ(trophies->IsCounted(45), 1);
  EXPECT_EQ(trophies->IsCounted(7), 1);
  EXPECT_EQ(trophies->GetCompletion(), 0);
}

// A save counter at its threshold unlocks through the application, which
// hands every unlock to the achievement manager; a repeated one queues once.
TEST_F(ApplicationTest, ASaveCounterUnlocksItsAchievementThroughTheManager) {
  ScopedSaveRecord save;
  kxApplication::ClearUnmanagedUnlocks();
  SetAchievementUnlockHook(&kxApplication::UnlockAchievement);
  ReportModeEvent(1);
  ReportModeEvent(1);
  SetAchievementUnlockHook(nullptr);
  kxApplication::UnlockAchievement(46);
  EXPECT_EQ(save->GetAchievementCounter(40), 2);
  EXPECT_EQ(std::vector<int32_t>(fw().trophies->GetQueue().begin(), fw().trophies->GetQueue().end()),
            std::vector<int32_t>{40});
  EXPECT_EQ(kxApplication::GetUnmanagedUnlocks(40), 0);
}

TEST_F(ApplicationTest, ConnectLobbyOnTheCommandLineRequestsAJoin) {
  kxApplication::SetCommandLine("qel +connect_lobby 109775241058543776");
  app().Terminate();
  app().Initialize();
  ASSERT_NE(fw().invitedParam, nullptr);
  EXPECT_EQ(fw().invitedParam->GetRequestedLobby(), 109775241058543776u);
  EXPECT_EQ(fw().invitedParam->GetPending(), 1);
}

TEST(ConnectLobby, ParseCases) {
  struct Case {
    const char* line;
    int64_t id;
  } const cases[] = {
      {"qel +connect_lobby 1234", 1234},
      {"+connect_lobby 42 -other", 42},
      {"qel +connect_lobby", 0},   // at the end
      {"qel +connect_lobby ", 0},  // only the separator left
      {"qel +connect_lobby 0", 0},
      {"qel +connect_lobby x", 0},                                // no number
      {"qel +connect_lobbyX77", 77},                              // any one character separates
      {"qel +connect_lobby   99z", 99},                           // blanks skipped, stops at a non-digit
      {"qel +connect_lobby 99999999999999999999999", INT64_MAX},  // saturates
      {"qel -connect_lobby 5", 0},
      {nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line != nullptr ? c.line : "(null)");
    EXPECT_EQ(kxApplication::ParseConnectLobby(c.line), c.id);
  }
}

}  // namespace
