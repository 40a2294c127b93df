// The game's start-up as the executable runs it (WinMain and the game main
// function), headless on the null device, in a fresh folder holding the
// generated data folder. Once the boot root is on top, the running game is
// checked: every hook of the per-layer install lists is installed, a
// draw-band task handed to a worker sees a draw environment, the pointer is
// converted to the reference space, the cursor hides when the pointer stays
// still, the game root registered the generated message table, and the first
// start wrote config.ini with the default bindings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sys/kxgameservicehooks.h"
#include "app/rxinstallpoints.h"
#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "gamedatafolder.h"
#include "stagegimmickbuilder.h"
#include "kxframework.h"
#include "kxinstallpoints.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"
#include "network/kxnetmanager.h"
#include "network/kxnetranking.h"
#include "network/kxnetrecordkeeping.h"
#include "cmn/kxgame.h"
#include "fightertablebuilder.h"
#include "stagebuilder.h"
#include "supportcharaparambuilder.h"
#include "effects/zokxdrawenv.h"
#include "network/kxpresencemanager.h"
#include "network/kxtrophymanager.h"
#include "app/kxappwindowproc.h"
#include "app/kxcebankmanager.h"
#include "sys/kxconfigini.h"
#include "app/kxgamemain.h"
#include "app/kxgamerootsequence.h"
#include "app/kxinstallpoints.h"
#include "sys/kxspeakingline.h"
#include "boot/kxscenebootlogo.h"
#include "app/scene/kxscenebootroot.h"
#include "system/stage/kxstageid.h"
#include "system/stage/gimmick/kxstagegimmickdamageparam.h"
#include "system/stage/kxstageinfo.h"
#include "system/message/kxspeakinglinemanager.h"
#include "startupfolder.h"
#include "testtempdir.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"
#include "window/window.h"
#include "zokxinstallpoints.h"
#include "zokxsystem.h"
#include "eos/kxeos.h"
#include "net/net.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetstartup.h"

namespace win = platform::window;

namespace {

constexpr int kWindowWidth = 1920, kWindowHeight = 1080;
constexpr int32_t kCursorHideSeconds = 3;

struct Observed {
  std::vector<std::string> missing;  // hooks of the install lists not installed
  bool reachedBootRoot = false;
  int framesAfterBootRoot = 0;
  float pointerX = -1, pointerY = -1;
  int stillFramesBeforeHidden = -1;
  bool cursorShownBefore = false;
  int32_t frameRate = 0;
  uint32_t messageTables = 0;
  std::string yesText, startTag, firstRankName;
  int32_t rankCount = -1;
  int32_t rankingBoards = -1;
  int32_t stageRecords = -1;
  std::string arenaFile;
  int32_t gimmickDamageRows = -1;
  float taveloraGimmickDamage = -1.0f;
  int32_t speakingLineIdle = -1;
  std::atomic<int> workerRuns{0}, workerRunsWithEnv{0};
  std::thread::id mainThread;
  // The framework's online check and network start-up.
  bool onlineCheckMade = false, onlineWithBroker = false, offlineScripted = false;
  bool startupRan = false;
  int32_t startupError = -1, startupDetail = -1, startupFrames = 0;
  bool productUser = false;
  // The online services of the running game.
  int32_t telemetryState = -1;
  uint64_t telemetryWorkers = 1;
  bool presenceActive = false;
  int32_t achievements = -1;
};
Observed* g_observed = nullptr;

template <class Point>
void CollectMissing(const Point* points, uint32_t count, std::vector<std::string>* missing) {
  for (uint32_t i = 0; i < count; ++i)
    if (!points[i].installed()) missing->push_back(std::string(points[i].hook) + " (" + points[i].installedBy + ")");
}

void CheckInstallLists(Observed& o) {
  uint32_t count = 0;
  const rxInstallPoint* rx = rxGetInstallPoints(&count);
  CollectMissing(rx, count, &o.missing);
  const zokxInstallPoint* zokx = zokxGetInstallPoints(&count);
  CollectMissing(zokx, count, &o.missing);
  const kxInstallPoint* kx = kxGetInstallPoints(&count);
  CollectMissing(kx, count, &o.missing);
  const kxGameInstallPoint* game = kxGameGetInstallPoints(&count);
  CollectMissing(game, count, &o.missing);
}

// The pointer through the installed hooks, and a screen input manager whose
// pointer stays still until the cursor hides.
void CheckScreenInput(Observed& o) {
  const kxScreenInputHooks& hooks = kxGetScreenInputHooks();
  if (hooks.windowToReference != nullptr) hooks.windowToReference(640, 360, &o.pointerX, &o.pointerY);
  zokxSystem* system = zokxSystem::Get();
  win::Window* window = GetAppWindow();
  if (system == nullptr || window == nullptr) return;
  o.frameRate = system->GetFrameRate();
  o.cursorShownBefore = window->IsCursorShown();
  const int32_t owner = system->GetInputOwner();
  system->SetInputOwner(kxScreenInputManager::kInputOwner);
  kxScreenInputManager manager;
  manager.SetCursorHideSeconds(kCursorHideSeconds);
  for (int frame = 1; frame <= 10 * o.frameRate; ++frame) {
    manager.Ctrl();
    if (!window->IsCursorShown()) {
      o.stillFramesBeforeHidden = frame;
      break;
    }
  }
  manager.SetCursorHideSeconds(-1);  // shows it again
  system->SetInputOwner(owner);
}

// The online check the framework made: online with the broker on this
// machine, offline once the network layer reports the connection lost and
// the forced check failing.
void CheckOnlineCheck(Observed& o) {
  kxNetOnlineCheck* check = kxFramework::Get().onlineCheck;
  o.onlineCheckMade = check != nullptr;
  if (check == nullptr) return;
  kxNetOnlineCheck::SetRoundPause(1);
  platform::net::SetScript(nullptr);
  check->Start();
  platform::net::WaitForQueries(2);
  o.onlineWithBroker = !check->IsOffline();
  platform::net::Script lost;
  lost.connected = false;
  lost.checkSucceeds = false;
  platform::net::SetScript(&lost);
  platform::net::WaitForQueries(3);
  o.offlineScripted = check->IsOffline();
  platform::net::SetScript(nullptr);
  check->Stop();
  kxNetOnlineCheck::SetRoundPause(500);
}

// The network start-up the framework made, run by the frame loop (the
// platform pump and the online-services tick) until it finishes.
void StepNetStartup(Observed& o) {
  kxNetStartup* startup = kxFramework::Get().netStartup;
  if (startup == nullptr || o.startupError >= 0) return;
  if (!o.startupRan) {
    o.startupRan = true;
    startup->Start();
  }
  startup->Update();
  ++o.startupFrames;
  if (startup->GetState() != kxNetStartup::kFinished) return;
  o.startupError = startup->GetError();
  o.startupDetail = startup->GetErrorDetail();
  const kxEos* eos = kxEos::Get(false);
  o.productUser = eos != nullptr && eos->IsConnectLoggedIn();
}

// Priority 0: watches the scenes; once the boot root is on top, checks the
// running game, lets a few frames run for the worker probe and the network
// start-up, and quits.
void Watch() {
  Observed& o = *g_observed;
  kxFramework& fw = kxFramework::Get();
  if (!o.reachedBootRoot) {
    if (fw.sceneManager == nullptr || fw.sceneManager->GetCurrentSceneId() != kxSceneBootRoot::kSceneId) return;
    o.reachedBootRoot = true;
    CheckInstallLists(o);
    CheckScreenInput(o);
    // The texts screens ask for come from the table the game root registered.
    if (fw.messages != nullptr) o.messageTables = fw.messages->GetTableCount();
    o.yesText = kxGetText("MSG_Yes");
    // The online rank table the mode tables' step read, names resolved.
    o.rankCount = kxNetGetRankCount();
    if (const char* rank = kxNetGetRankName(0)) o.firstRankName = rank;
    // The network manager the start-up made looks the four leaderboards up.
    if (const kxNetManager* net = kxNetManager::GetInstance())
      if (net->rankingManager != nullptr) o.rankingBoards = net->rankingManager->GetCount();
    zokxString start = "<system btn_start />";
    kxTextReplaceSystemTags(start);
    o.startTag = start.c_str();
    // The stage table the start-up read from the generated data.
    if (const kxStageInfoManager* stages = kxGame::Get().owned.stageInfoManager) {
      o.stageRecords = stages->GetCount();
      if (const kxStageInfo* info = stages->Find(kxStageKeyToId("STAGE_2_MORVANTO")))
        if (info->GetFile(0) != nullptr) o.arenaFile = info->GetFile(0);
      // The gimmick damage table stays loaded after its document went.
      if (const kxStageGimmickDamageParam* damage = stages->GetGimmickDamageParam()) {
        o.gimmickDamageRows = damage->GetCount();
        if (const kxStageGimmickDamageParam::Entry* e = damage->Find(kxStageKeyToId("STAGE_5_TAVELORA")))
          o.taveloraGimmickDamage = e->damage;
      }
    }
    // The speaking-line player the start-up made (round intros wait for it
    // to be idle).
    if (kxSpeakingLineManager::Get() != nullptr) o.speakingLineIdle = IsSpeakingLineIdle();
    CheckOnlineCheck(o);
    StepNetStartup(o);
    return;
  }
  StepNetStartup(o);
  ++o.framesAfterBootRoot;
  if (o.framesAfterBootRoot == 5) {
    if (kxCEBankManager* telemetry = kxGame::Get().owned.ceBank) {
      o.telemetryState = telemetry->GetState();
      o.telemetryWorkers = telemetry->GetClient().GetWorkersStarted();
    }
    o.presenceActive = fw.presence != nullptr && fw.presence->IsActive();
    if (fw.trophies != nullptr) o.achievements = fw.trophies->GetCount();
  }
  if (o.framesAfterBootRoot >= 5 && (o.startupError >= 0 || o.framesAfterBootRoot >= 60))
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}

// Runs at draw-band position 90, which the game hands to the task workers.
void Probe() {
  Observed& o = *g_observed;
  if (!o.reachedBootRoot || std::this_thread::get_id() == o.mainThread) return;
  o.workerRuns.fetch_add(1);
  if (zokxDrawEnv::GetCurrent() != nullptr) o.workerRunsWithEnv.fetch_add(1);
}

kxTask* g_watch = nullptr;
kxTask* g_probe = nullptr;

void Started(void*) {
  g_watch = ZOKX_NEW kxCallbackTask("StartupTestWatch", 0, 0, ZOKX_NEW kxTaskFunctionCallback(&Watch));
  // List 117 runs at position 90, which the game hands to a task worker.
  g_probe = ZOKX_NEW kxCallbackTask("StartupTestProbe", 117, 0, ZOKX_NEW kxTaskFunctionCallback(&Probe));
}

void Stopped(void*) {
  zokxDestroy(g_watch);
  zokxDestroy(g_probe);
  g_watch = g_probe = nullptr;
}

std::unique_ptr<win::Window> MakeWindow(const win::WindowDesc& desc) {
  win::WindowDesc sized = desc;
  sized.width = kWindowWidth;
  sized.height = kWindowHeight;
  return win::MakeScriptedWindow(sized);
}

TEST(GameStartup, TheRunningGameInstallsWhatTheEngineDefines) {
  testsupport::TestTempDir dir;
  ASSERT_TRUE(testsupport::WriteStartupFolder(dir.path()));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  setenv("QEL_GAMESERVICE_SETTINGS", (dir / "gameservice.ini").c_str(), 1);
  setenv("QEL_HEADLESS_FRAMES", "100000", 1);  // quiet message boxes; the watcher ends the run
  rxSetDeviceBackend(gpu::Backend::Null);
  rxSetPlatformWindowFactory(&MakeWindow);
  // The settings' screen size comes from the desktop the run itself asks
  // for, not from one an earlier test of the process left cached.
  ResetDesktopSizeCache();

  Observed observed;
  observed.mainThread = std::this_thread::get_id();
  g_observed = &observed;
  kxStartupObserver observer;
  observer.started = &Started;
  observer.stopped = &Stopped;
  char name[] = "qel";
  char* argv[] = {name, nullptr};
  // The run installs the game's service hooks; later tests of the process
  // start from the ones before it.
  const kxGameServiceHooks previousHooks = kxGetGameServiceHooks();
  const bool toldBefore = kxCEBankManager::NoServerNoticeGiven();
  testing::internal::CaptureStderr();
  const int exitCode = WinMain(1, argv, &observer);
  const std::string errors = testing::internal::GetCapturedStderr();
  kxSetGameServiceHooks(&previousHooks);
  g_observed = nullptr;
  rxSetPlatformWindowFactory(nullptr);
  rxSetDeviceBackend(gpu::Backend::GL);
  unsetenv("QEL_HEADLESS_FRAMES");

  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(observed.reachedBootRoot);
  EXPECT_TRUE(observed.missing.empty()) << ::testing::PrintToString(observed.missing);

  EXPECT_EQ(observed.messageTables, 1u);
  EXPECT_EQ(observed.stageRecords, 18)
      << "every stage of the generated table (the seventeen arenas and 6wek's JEV stage)";
  EXPECT_EQ(observed.arenaFile, testsupport::ArenaPathOfStage("STAGE_2_MORVANTO"));
  EXPECT_EQ(observed.gimmickDamageRows, 15) << "the generated gimmick damage table";
  EXPECT_EQ(observed.taveloraGimmickDamage, 30.0f);
  EXPECT_EQ(observed.speakingLineIdle, 1);
  EXPECT_TRUE(observed.yesText == "Yes" || observed.yesText == "はい") << observed.yesText;
  EXPECT_EQ(observed.rankCount, 30) << "the generated rank table";
  EXPECT_EQ(observed.rankingBoards, 4) << "the leaderboard set";
  EXPECT_TRUE(observed.firstRankName == "Rank 1" || observed.firstRankName == "ランク1") << observed.firstRankName;
  EXPECT_TRUE(observed.startTag == "START button" || observed.startTag == "STARTボタン") << observed.startTag;

  EXPECT_TRUE(observed.onlineCheckMade);
  EXPECT_TRUE(observed.onlineWithBroker) << "the broker is on this machine";
  EXPECT_TRUE(observed.offlineScripted) << "connection lost, forced check failed";
  EXPECT_EQ(observed.startupError, 0) << "detail " << observed.startupDetail;
  EXPECT_TRUE(observed.productUser) << "logged in with the application ticket";
  EXPECT_GE(observed.startupFrames, 3) << "the ticket and the login take frames";

  EXPECT_GT(observed.workerRuns.load(), 0) << "the draw-band probe ran on a task worker";
  EXPECT_EQ(observed.workerRunsWithEnv.load(), observed.workerRuns.load());

  // No telemetry address in the settings: the recorder stays idle, starts
  // no request and says so once.
  EXPECT_EQ(observed.telemetryState, kxCEBankManager::kIdle);
  EXPECT_EQ(observed.telemetryWorkers, 0u);
  const std::string line = "telemetry: no server configured; nothing is sent\n";
  size_t told = 0;
  for (size_t at = errors.find(line); at != std::string::npos; at = errors.find(line, at + 1)) ++told;
  EXPECT_EQ(told, toldBefore ? 0u : 1u);
  // The presence table was handed over, the achievements registered.
  EXPECT_TRUE(observed.presenceActive);
  EXPECT_EQ(observed.achievements, 46);

  // The settings' size follows the 1024 x 768 desktop, so the 4:3 back
  // buffer shows as 1440 x 1080 in the middle of the 1920 x 1080 window and
  // the 16:9 picture inside it as 1440 x 810 at (240, 135).
  EXPECT_NEAR(observed.pointerX, (640.0f - 240.0f) * 1280.0f / 1440.0f, 0.01f);
  EXPECT_NEAR(observed.pointerY, (360.0f - 135.0f) * 720.0f / 810.0f, 0.01f);
  EXPECT_TRUE(observed.cursorShownBefore);
  ASSERT_GT(observed.frameRate, 0);
  // Still frames add 1 / frame rate each (in floats, so the sum may land
  // just below 3 seconds on the exact frame).
  EXPECT_NEAR(observed.stillFramesBeforeHidden, kCursorHideSeconds * observed.frameRate, 2)
      << "the cursor hides once still frames add up to 3 seconds";

  // A first start in an empty folder writes the default bindings.
  std::ifstream file(dir / "config.ini");
  ASSERT_TRUE(file.good()) << "config.ini written";
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("BUTTON_L_UP=KB_UP"), std::string::npos) << text.str();
  const int32_t* bindings = GetKeyboardBindings(0, 0);
  ASSERT_NE(bindings, nullptr);
  EXPECT_EQ(bindings[2], 82) << "profile 0 set 0 up is KB_UP";
  EXPECT_EQ(chdir(cwd), 0);
}

}  // namespace
