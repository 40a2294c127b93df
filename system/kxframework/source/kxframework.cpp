#include "kxframework.h"
#include "ui/kxuimanager.h"

#include "cmntypeinfo.h"
#include "kxbridgehooks.h"
#include "kxenginesystemhooks.h"
#include "kxeventmanager.h"
#include "kxfwinitparam.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "movie/zokxcrisofdec2manager.h"
#include "network/kxlobbyjoinhandler.h"
#include "network/kxtrophymanager.h"
#include "sound/zokxcriadx2manager.h"
#include "zokxsystem.h"

namespace {

kxEngineSystemHooks g_system;

// The screen input manager's idle time before the cursor hides.
constexpr int32_t kCursorHideSeconds = 5;

}  // namespace

void kxSetEngineSystemHooks(const kxEngineSystemHooks* hooks) {
  g_system = hooks != nullptr ? *hooks : kxEngineSystemHooks{};
}

const kxEngineSystemHooks& kxGetEngineSystemHooks() { return g_system; }

kxFramework& kxFramework::Get() {
  static kxFramework framework;
  return framework;
}

void kxFramework::Initialize(const kxFwInitParam& start) {
  // With the engine's system object up and no hooks installed by hand, the
  // framework talks to the system object.
  if (g_system.endFrame == nullptr && zokxSystem::Get() != nullptr) kxInstallSystemObjectHooks();
  PushHeapId(kAppHeapId);
  if (g_system.setSystemEventCallback != nullptr) g_system.setSystemEventCallback(&kxFramework::OnSystemEvent, this);
  eventManager = kxNew<kxEventManager>();
  taskManager = kxNew<kxTaskManager>();
  if (g_system.setInputOwner != nullptr) g_system.setInputOwner(kxScreenInputManager::kInputOwner);
  kxBridgeSetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < 2; ++i) {
    if (g_system.endFrame != nullptr) g_system.endFrame();
  }
  if (g_system.setFrameRate != nullptr) g_system.setFrameRate(static_cast<uint8_t>(start.frameRate));
  BuildTypeInfoMap();
  sceneManager = kxNew<kxSceneManager>();
  sceneManager->ClearScenes();
  sceneManager->RegisterScene(kRootSceneId, start.rootScene);
  sharedObjects = kxNew<kxSharedObjectRegistry>();
  sharedObjects->Initialize();
  trophies = kxNew<kxTrophyManager>();
  screenInput = kxNew<kxScreenInputManager>();
  screenInput->SetCursorHideSeconds(kCursorHideSeconds);
  lobbyJoin = kxNew<kxLobbyJoinHandler>();
  // The user-interface services live in the UI heap.
  PushHeapId(kUiHeapId);
  messages = kxNew<kxMessageManager>();
  uiManager = kxNew<kxUiManager>();
  uiManager->Init();
  PopHeapId();
  sceneManager->SceneChange(kRootSceneId);
  running = 1;
  suspended = 0;
  PopHeapId();
}

void kxFramework::RunFrame() {
  if (g_system.pollPlatform != nullptr) g_system.pollPlatform();
  PushHeapId(kAppHeapId);
  taskManager->RunTasks(0, 1, false);
  if (suspended == 0) {
    eventManager->Update();
    sceneManager->Update();
    taskManager->RunTasks(2, 79, true);
    taskManager->RunTasks(85, -1, true);
  }
  taskManager->WaitWorkers(0xFFFF);
  PopHeapId();
  if (g_system.endFrame != nullptr) g_system.endFrame();
}

void kxFramework::Run() {
  do {
    RunFrame();
  } while (running != 0);
}

void kxFramework::Terminate() {
  PushHeapId(kAppHeapId);
  if (sceneManager != nullptr) {
    sceneManager->ScenePopAll();
    sceneManager->Update();
  }
  DeleteTasks();
  kxDelete(screenInput);
  screenInput = nullptr;
  kxDelete(eventManager);
  eventManager = nullptr;
  if (sharedObjects != nullptr) sharedObjects->Terminate();
  kxDelete(sharedObjects);
  sharedObjects = nullptr;
  kxDelete(trophies);
  trophies = nullptr;
  if (sceneManager != nullptr) sceneManager->DeleteAllScenes();
  kxDelete(sceneManager);
  sceneManager = nullptr;
  kxDelete(lobbyJoin);
  lobbyJoin = nullptr;
  kxDelete(uiManager);
  uiManager = nullptr;
  kxDelete(messages);
  messages = nullptr;
  kxDelete(taskManager);
  taskManager = nullptr;
  ShutdownSoundManager();
  zokxCriSofdec2Manager::Shutdown();
  ReleaseTypeInfoMap();
  PopHeapId();
}

void kxFramework::OnSystemEvent(int64_t kind, int64_t argument, void* framework) {
  auto* self = static_cast<kxFramework*>(framework);
  if (self == nullptr) return;
  switch (kind) {
    case kEventQuit:
      self->running = 0;
      break;
    case kEventOverlayOpened:
      if (g_system.setOverlayFlag != nullptr) g_system.setOverlayFlag(1);
      if (g_system.sendOverlayMessage != nullptr) g_system.sendOverlayMessage(0);
      break;
    case kEventOverlayClosed:
      if (g_system.setOverlayFlag != nullptr) g_system.setOverlayFlag(0);
      if (g_system.sendOverlayMessage != nullptr) g_system.sendOverlayMessage(1);
      break;
    case kEventLobbyJoin:
      if (self->lobbyJoin != nullptr && !self->lobbyJoin->HasPendingJoin())
        self->lobbyJoin->RequestJoin(static_cast<uint64_t>(argument));
      break;
    case kEventSignedOut:
      if (self->signOutPending == 0) self->signOutPending = 1;
      break;
    default:
      break;
  }
}

bool kxFramework::AddInactiveReasons(int32_t bits) {
  const bool wasEmpty = inactiveReasons == 0;
  inactiveReasons |= bits;
  if (wasEmpty && bits != 0) {
    if (g_system.setActiveState != nullptr) g_system.setActiveState(0);
    return true;
  }
  return false;
}

bool kxFramework::RemoveInactiveReasons(int32_t bits) {
  const bool wasEmpty = inactiveReasons == 0;
  inactiveReasons &= ~bits;
  const bool isEmpty = inactiveReasons == 0;
  if (wasEmpty != isEmpty) {
    if (g_system.setActiveState != nullptr) g_system.setActiveState(1);
    return true;
  }
  return false;
}

int32_t kxFramework::GetFrameTime() const {
  int32_t rate = g_system.getFrameRate != nullptr ? g_system.getFrameRate() : 60;
  if (rate <= 0) rate = 60;
  return static_cast<int32_t>(3000.0f * timeScale / static_cast<float>(rate));
}
