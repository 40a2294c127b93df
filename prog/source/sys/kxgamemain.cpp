#include "sys/kxgamemain.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gameservice/gameservice.h"
#include "kxenginesystemhooks.h"
#include "kxframework.h"
#include "kxfwinitparam.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxtask.h"
#include "math/kxcollisionmanager.h"
#include "effects/zokxshadowprojection.h"
#include "math/kxrecastnavigation.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblockmanager.h"
#include "model/zokxchunkmodel.h"
#include "network/kxsystemdialog.h"
#include "os/namedlock.h"
#include "tgbin/zokxtgbinparser.h"
#include "sound/zokxsoundsys.h"
#include "sys/kxbattlescenehooks.h"
#include "sys/kxkeyconfigdefaults.h"
#include "sys/kxapplication.h"
#include "sys/kxappwindowproc.h"
#include "sys/kxbattledata.h"
#include "sys/kxconfigini.h"
#include "sys/kxgamerootsequence.h"
#include "sys/kxgameservicehooks.h"
#include "sys/kxinputdevices.h"
#include "sys/kxuielementhooks.h"
#include "sys/scene/kxscenefactory.h"
#include "system/ui/kxuiclassfactories.h"
#include "app/rxwindow.h"
#include "device/rxdevice.h"
#include "gpu/gpu.h"
#include "renderbridge/zorx.h"
#include "sys/kxrenderenginestart.h"
#include "window/window.h"
#include "window/desktopsize.h"
#include "window/messagebox.h"
#include "zokxlibrary.h"
#include "zokxsystem.h"

namespace {

constexpr uint64_t kMiB = 1024u * 1024u;
constexpr const char* kSystemErrorTitle = "SYSTEM ERROR";
constexpr const char* kPlatformStartText = "Could not initialize Steam.";
constexpr const char* kAudioStartText = "オーディオデバイスの初期化に失敗しました";
constexpr const char* kRootSceneName = "SceneRoot";
constexpr int32_t kFrameworkFrameRate = 30;

// The seed of the container keystream, the same one the content builders use.
constexpr uint8_t kContainerSeed[8] = {0x51, 0x45, 0x4C, 0x2D, 0x54, 0x47, 0x42, 0x4E};

kxRunControls g_controls;
int64_t g_frames = 0;

// Priority 0, mask 0: runs every frame, also while the game is suspended.
void RunControlFrame() {
  ++g_frames;
  if (g_frames == 1 && g_controls.holdWriteFd >= 0) {
    const char ready = 'r';
    ssize_t written;
    do written = write(g_controls.holdWriteFd, &ready, 1);
    while (written < 0 && errno == EINTR);
    if (g_controls.holdReadFd >= 0) {
      char go;
      ssize_t got;
      do got = read(g_controls.holdReadFd, &go, 1);
      while (got < 0 && errno == EINTR);
    }
  }
  if (g_controls.frameLimit > 0 && g_frames >= g_controls.frameLimit) {
    kxFramework& fw = kxFramework::Get();
    kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
  }
}

// Headless runs report the way through the scenes: one line per scene.
void ReportSceneEntered(int32_t id, const char* name) {
  std::fprintf(stderr, "scene %d %s\n", static_cast<int>(id), name != nullptr ? name : "");
}

bool ParseInt64(const char* text, int64_t* out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text) return false;
  *out = value;
  return true;
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    if (!line.empty()) line += ' ';
    line += argv[i];
  }
  return line;
}

// The largest sample count of the device (1 without one).
int32_t MaxSampleCount() {
  rxWindow* window = rxWindow::GetCurrent();
  rxDeviceD3D11* device = window != nullptr ? window->GetDevice() : nullptr;
  gpu::Device* gpuDevice = device != nullptr ? device->Gpu() : nullptr;
  return gpuDevice != nullptr ? static_cast<int32_t>(gpuDevice->caps().maxSamples) : 1;
}

// Where the screen settings go in the running engine.
void InstallScreenSettingTargets() {
  kxScreenSettingTargets t;
  t.setShadowCascades = [](int32_t count, const int32_t sizes[4]) {
    zokxShadowProjection* shadows = zokxShadowProjection::GetInstance();
    if (shadows == nullptr) return;
    shadows->SetCascadeCount(count);
    shadows->SetCascadeSizes(static_cast<float>(sizes[0]), static_cast<float>(sizes[1]), static_cast<float>(sizes[2]),
                             static_cast<float>(sizes[3]));
  };
  t.setTextureLoadLevel = [](int32_t level) {
    if (zokxSystem* system = zokxSystem::Get()) system->SetTextureLoadLevel(level);
  };
  t.setScreenSize = [](uint16_t w, uint16_t h) {
    if (zokxSystem* system = zokxSystem::Get()) system->SetScreenSize(w, h);
  };
  t.setSampleCount = [](int32_t count, int32_t multisample) {
    if (zokxSystem* system = zokxSystem::Get()) system->SetMainSampleCount(count, multisample);
  };
  t.resizeClientArea = [](int32_t w, int32_t h) {
    zorxSetWindowSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  };
  t.resizeBackBuffers = [](int32_t w, int32_t h) {
    zorxSetBackBufferSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  };
  t.setWindowMode = [](int32_t mode) { zorxSetWindowMode(mode == 1, mode == 2); };
  t.setFrameRate = [](int32_t rate) {
    if (const auto set = kxGetEngineSystemHooks().setFrameRate) set(rate);
  };
  t.getMaxSampleCount = &MaxSampleCount;
  t.setVSync = [](int32_t on) { zorxSetVSync(on); };
  SetScreenSettingTargets(&t);
}

// The framework's overlay message, sent to the game window synchronously,
// and the system cursor over the game window.
void InstallOverlayMessage() {
  kxEngineSystemHooks hooks = kxGetEngineSystemHooks();
  hooks.sendOverlayMessage = [](int32_t wparam) {
    if (platform::window::Window* window = GetAppWindow())
      window->SendMessage(platform::window::kMsgOverlay, static_cast<uintptr_t>(wparam), 0);
  };
  kxSetEngineSystemHooks(&hooks);
  kxScreenInputHooks input = kxGetScreenInputHooks();
  input.showCursor = [](bool show) {
    if (platform::window::Window* window = GetAppWindow()) window->ShowCursor(show);
  };
  kxSetScreenInputHooks(&input);
}

}  // namespace

kxRunControls ReadRunControls() {
  kxRunControls controls;
  int64_t frames = 0;
  if (ParseInt64(std::getenv("QEL_HEADLESS_FRAMES"), &frames) && frames > 0) controls.frameLimit = frames;
  if (const char* fds = std::getenv("QEL_HOLD_FDS")) {
    int w = -1, r = -1;
    if (std::sscanf(fds, "%d,%d", &w, &r) == 2 && w >= 0 && r >= 0) {
      controls.holdWriteFd = w;
      controls.holdReadFd = r;
    }
  }
  return controls;
}

int32_t ReadContentRegion(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return 0;
  char head[64] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  if (got < 12) return -1;
  static const char* const kRegions[] = {"JP", "NA", "EU", "CH"};
  for (int32_t i = 0; i < 4; ++i)
    if (head[10] == kRegions[i][0] && head[11] == kRegions[i][1]) return i;
  return -1;
}

void SetupEngineParam(zokxLibraryParams* p) {
  p->commandMemorySize = 15 * kMiB;
  p->renderBudget0 = 47290777;
  p->renderBudget1 = 1234173952;
  p->commandMemoryExtraSize = 10 * kMiB;
  p->inputFlags = 7;
  p->drawCommandBufferSize = 15 * kMiB;
  p->renderBudget3 = 3200;
  p->renderBudget4 = 15518925;
  p->renderBudget5 = 6400;
  p->renderBudget6 = 4299161;
  p->renderBudget7 = 1024;
  p->playerCount = 8;
  p->renderBudget8 = 15 * kMiB;
  std::memcpy(p->containerSeed, kContainerSeed, sizeof kContainerSeed);
  p->renderBudget9 = 1;
  p->textureIdBlockSize = 2048;
  p->loadChannelCount = 7;
  p->loadBufferHeapId = 14;
  p->renderBudget10 = 16 * kMiB;
  p->trailing0 = 0;
  p->region = ReadContentRegion(kContentInfoPath);
  const kxScreenSetting& screen = GetScreenSetting();
  p->screenWidth = screen.width;
  p->screenHeight = screen.height;
  p->windowed = screen.windowed;
  p->vsync = screen.vsync;
  p->textureQuality = screen.textureQuality;
}

void CreateGameHeaps() {
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  // The table is made once per process: a new table would drop the heaps of
  // the old one without deleting them.
  if (heaps->GetHeapCount() == kGameHeapCount && heaps->GetHeap(1) != nullptr) return;
  heaps->applicationHeapId = 1;
  heaps->SetHeapCount(kGameHeapCount);
  heaps->textureHeapId = 7;
  heaps->stackHeapId = 12;
  heaps->effectHeapId = 3;
  heaps->debugHeapId = 15;
  if (heaps->memorySize > 0x10000000u) heaps->CreateHeap(15, "Debug", 10 * kMiB, true);
  heaps->CreateHeap(1, "App", 300 * kMiB, true);
  zokxMemoryBlock* app = heaps->GetHeap(1);
  heaps->CreateChildHeap(2, "->Ui", app);
  heaps->CreateChildHeap(3, "->Effect", app);
  heaps->CreateChildHeap(4, "->Param", app);
  heaps->CreateChildHeap(5, "->Skill", app);
  heaps->CreateChildHeap(6, "->Story", app);
  heaps->CreateHeap(7, "Texture", 140 * kMiB, true);
  heaps->CreateHeap(8, "S_Texture", 25 * kMiB, true);
  heaps->CreateHeap(9, "Sound", 150 * kMiB, true);
  heaps->CreateHeap(10, "Stage", 80 * kMiB, true);
  heaps->CreateHeap(11, "StageSub", 35 * kMiB, true);
  heaps->CreateStackHeap(12, "Parse", 0);
  heaps->CreateHeap(13, "Player", 27 * kMiB, true);
  heaps->CreateHeap(14, "Resident", 760 * kMiB, true);
  heaps->CreateHeap(16, "Player01", 27 * kMiB, true);
  heaps->CreateHeap(17, "Player10", 27 * kMiB, true);
  zokxSetLoaderWorkHeap(14);
}

int GameMain(const kxStartupObserver* observer) {
  CreateGameHeaps();
  // The model chunks' per-thread state of the main thread (files loaded
  // here assign shader variants like those of the load threads).
  zokxChunkModel::InitThreadState();
  zokxLibraryParams engineParams;
  SetupEngineParam(&engineParams);
  kxInstallRenderEngineStart();
  kxInstallInputDevices();
  int result = kExitEngineStart;
  if (zokxLibraryStartup(engineParams)) {
    result = kExitNormal;
    kxApplyKeyBindings();
    kxInstallSystemObjectHooks();
    kxInstallCollisionManagerHooks();
    kxInstallNavigationHooks();
    kxInstallSystemDialogHooks();
    InstallOverlayMessage();
    kxInstallBattleDataHooks();
    kxInstallParticleDrawHooks();
    kxInstallEffectHooks();
    kxInstallUiSoundEffectHooks();
    kxInstallSpeakingLineHooks();
    kxInstallUiElementHooks();
    kxInstallCameraDirectorHook();
    kxInstallBattleSceneHooks();
    kxInstallDrawEnvHooks();
    InstallScreenSettingTargets();
    {
      zokxScopedHeapId crt(0);
      GetMemoryBlockManager()->ProbeLargestBlock();
    }
    kxFwInitParam* start = ZOKX_NEW kxFwInitParam();
    start->Load(kxFwInitParam::kDefaultPath);
    start->frameRate = kFrameworkFrameRate;
    start->rootScene.factory = &CreateSceneRoot;
    std::snprintf(start->rootScene.className, sizeof start->rootScene.className, "%s", kRootSceneName);
    start->zSortQueueCount = 0;

    kxFramework& fw = kxFramework::Get();
    // The screen classes' factories go into the map the framework builds.
    kxRegisterUiClassFactories();
    fw.Initialize(*start);
    kxInstallMessageTableHooks();
    ApplyScreenSetting();
    RegisterScenes();
    kxApplication& app = GetApplication();
    app.Initialize();
    const zokxSoundSys* sound = zokxSoundSys::Get();
    if (sound == nullptr || sound->outputStarted == 0)
      platform::window::ShowSystemMessageBox(kSystemErrorTitle, kAudioStartText);

    if (g_controls.frameLimit > 0) kxSceneManager::SetEnterObserver(&ReportSceneEntered);
    g_frames = 0;
    kxTask* control = nullptr;
    if (g_controls.frameLimit > 0 || g_controls.holdWriteFd >= 0)
      control = ZOKX_NEW kxCallbackTask("RunControl", 0, 0, ZOKX_NEW kxTaskFunctionCallback(&RunControlFrame));
    if (observer != nullptr && observer->started != nullptr) observer->started(observer->user);
    fw.Run();
    if (observer != nullptr && observer->stopped != nullptr) observer->stopped(observer->user);
    zokxDestroy(control);

    app.terminating = 1;
    if (fw.sceneManager != nullptr) {
      fw.sceneManager->ScenePopAll();
      fw.sceneManager->Update();
    }
    kxSceneManager::SetEnterObserver(nullptr);
    if (kxGameRootSequence::HasStartupFailed()) result = kExitStartupLoad;
    app.Terminate();
    fw.Terminate();
    GetMemoryBlockManager()->DestroyHeap(7);
    zokxDestroy(start);
    SetScreenSettingTargets(nullptr);
  }
  zokxLibraryShutdown();
  kxRemoveInputDevices();
  kxRemoveRenderEngineStart();
  zokxChunkModel::TermThreadState();
  return result;
}

int WinMain(int argc, char** argv, const kxStartupObserver* observer) {
  g_controls = ReadRunControls();
  os::NamedLockFailure lockFailure;
  os::NamedLock* lock = os::CreateNamedLock(kSingleInstanceLockName, nullptr, &lockFailure);
  if (lock == nullptr) {
    if (lockFailure.heldElsewhere) {
      // The reason names the lock file, so a stale start can be told apart.
      std::fprintf(stderr, "%s\n", lockFailure.reason);
      return kExitAnotherInstance;
    }
    // Not another instance: the lock itself cannot be made. Say what failed.
    if (g_controls.frameLimit > 0) platform::window::SetSystemMessageBoxesQuiet(true);
    platform::window::ShowSystemMessageBox(kSystemErrorTitle, lockFailure.reason);
    return kExitLockUnusable;
  }
  if (g_controls.frameLimit > 0) platform::window::SetSystemMessageBoxesQuiet(true);

  SetDesktopSizeSource([](int32_t* width, int32_t* height) {
    int w = 0, h = 0;
    platform::window::GetDesktopSize(&w, &h);
    *width = w;
    *height = h;
  });
  SetKeyBindingResetHook([](bool save) { kxKeyConfig::ResetToDefault(save ? 1 : 0); });
  ResetConfigIniPath();
  LoadConfigIni(GetConfigIniPath());
  if (!platform::gameservice::Start()) {
    platform::window::ShowSystemMessageBox(kSystemErrorTitle, kPlatformStartText);
    os::CloseNamedLock(lock);
    return kExitPlatformStart;
  }
  kxApplication::SetCommandLine(JoinArguments(argc, argv).c_str());
  rxSetWindowProcHook(&AppWindowProc);

  const int result = GameMain(observer);

  rxSetWindowProcHook(nullptr);
  platform::gameservice::Shutdown();
  os::CloseNamedLock(lock);
  return result;
}
