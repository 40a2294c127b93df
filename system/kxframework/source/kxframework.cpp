#include "kxframework.h"

#include "kxfadehold.h"
#include "effects/zokxzsortmanager.h"
#include "ui/kxuiloader.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuimanager.h"
#include "ui/kxuifade.h"

#include "cmntypeinfo.h"
#include "kxbridgehooks.h"
#include "kxenginesystemhooks.h"
#include "kxeventmanager.h"
#include "kxfwinitparam.h"
#include "kxfwservicehooks.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "movie/zokxcrisofdec2manager.h"
#include "network/kxinvitedparam.h"
#include "network/kxtrophymanager.h"
#include "sound/zokxcriadx2manager.h"
#include "zokxsystem.h"

namespace {

kxEngineSystemHooks g_system;
kxFwServiceHooks g_services;
kxUiSoundHooks* g_uiSound = nullptr;

// The device layer's key repeat: first repeat after 200 ms, then every 30 ms.
constexpr uint32_t kRepeatFirstMs = 200;
constexpr uint32_t kRepeatIntervalMs = 30;
// The framework's own tasks run in the update band and are never blocked.
constexpr int32_t kOwnTaskPriority = 2;

void SystemDialogTask() {
  if (g_services.systemDialogStep != nullptr) g_services.systemDialogStep();
}

void TrophyTask() {
  if (g_services.trophyStep != nullptr) g_services.trophyStep(kxFramework::Get().trophies);
}

template <class T>
T* CreateWith(T* (*create)()) {
  return create != nullptr ? create() : nullptr;
}

template <class T>
void DestroyWith(void (*destroy)(T*), T*& object) {
  if (object != nullptr && destroy != nullptr) destroy(object);
  object = nullptr;
}

// The screen input manager's idle time before the cursor hides.
constexpr int32_t kCursorHideSeconds = 5;

}  // namespace

void kxSetEngineSystemHooks(const kxEngineSystemHooks* hooks) {
  g_system = hooks != nullptr ? *hooks : kxEngineSystemHooks{};
}

const kxEngineSystemHooks& kxGetEngineSystemHooks() { return g_system; }

void kxInitZSort(uint32_t queueCount) { zokxZSortManager::Get().Init(queueCount); }

void kxSetFwServiceHooks(const kxFwServiceHooks* hooks) { g_services = hooks != nullptr ? *hooks : kxFwServiceHooks{}; }

const kxFwServiceHooks& kxGetFwServiceHooks() { return g_services; }

kxUiSoundHooks* kxGetUiSoundHooks() { return g_uiSound; }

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
  if (g_services.initZSort != nullptr) g_services.initZSort(static_cast<uint32_t>(start.zSortQueueCount));
  if (g_services.setRepeatTiming != nullptr) g_services.setRepeatTiming(kRepeatFirstMs, kRepeatIntervalMs);
  if (g_system.setInputOwner != nullptr) g_system.setInputOwner(kxScreenInputManager::kInputOwner);
  kxBridgeSetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < 2; ++i) {
    if (g_system.endFrame != nullptr) g_system.endFrame();
  }
  if (g_system.setFrameRate != nullptr) g_system.setFrameRate(static_cast<uint8_t>(start.frameRate));
  BuildTypeInfoMap();
  if (g_services.installNavigationCallbacks != nullptr) g_services.installNavigationCallbacks();
  sceneManager = kxNew<kxSceneManager>();
  sceneManager->ClearScenes();
  sceneManager->RegisterScene(kRootSceneId, start.rootScene);
  sharedObjects = kxNew<kxSharedObjectRegistry>();
  sharedObjects->Initialize();
  trophies = kxNew<kxTrophyManager>();
  presence = CreateWith(g_services.createPresence);
  saveManager = CreateWith(g_services.createSave);
  collision = g_services.createCollision != nullptr ? g_services.createCollision(start.collision) : nullptr;
  screenInput = kxNew<kxScreenInputManager>();
  screenInput->SetCursorHideSeconds(kCursorHideSeconds);
  netStartup = CreateWith(g_services.createNetStartup);
  onlineCheck = CreateWith(g_services.createOnlineCheck);
  // Invitations wait until the start-up screens have reached the title.
  kxInvitedParam::SetInvitationReady(0);
  invitedParam = kxNew<kxInvitedParam>();
  navigation = CreateWith(g_services.createNavigation);
  parentalControl = CreateWith(g_services.createParentalControl);
  if (g_services.initOnline != nullptr) g_services.initOnline();
  // The user-interface services live in the UI heap.
  PushHeapId(kUiHeapId);
  messages = kxNew<kxMessageManager>();
  BuildUiFactoryMap();
  uiResources = CreateWith(g_services.createUiResources);
  uiManager = kxNew<kxUiManager>();
  uiManager->Init();
  g_uiSound = CreateWith(g_services.createUiSound);
  PopHeapId();
  fade = CreateWith(g_services.createFade);
  sceneManager->SceneChange(kRootSceneId);
  AddTask("SystemDialog", kOwnTaskPriority, 0, &SystemDialogTask);
  AddTask("Trophy", kOwnTaskPriority, 0, &TrophyTask);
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
    if (g_services.onlineTick != nullptr) g_services.onlineTick();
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
  DestroyWith(g_services.destroyFade, fade);
  PushHeapId(kUiHeapId);
  DestroyWith(g_services.destroyUiSound, g_uiSound);
  kxDelete(uiManager);
  uiManager = nullptr;
  kxDelete(messages);
  messages = nullptr;
  // The screen classes drop their files while the resource manager exists.
  ReleaseUiFactoryMap();
  DestroyWith(g_services.destroyUiResources, uiResources);
  PopHeapId();
  kxDelete(eventManager);
  eventManager = nullptr;
  DestroyWith(g_services.destroyCollision, collision);
  DestroyWith(g_services.destroySave, saveManager);
  DestroyWith(g_services.destroyPresence, presence);
  kxDelete(trophies);
  trophies = nullptr;
  if (sharedObjects != nullptr) sharedObjects->Terminate();
  kxDelete(sharedObjects);
  sharedObjects = nullptr;
  if (sceneManager != nullptr) sceneManager->DeleteAllScenes();
  kxDelete(sceneManager);
  sceneManager = nullptr;
  kxDelete(invitedParam);
  invitedParam = nullptr;
  DestroyWith(g_services.destroyNavigation, navigation);
  DestroyWith(g_services.destroyOnlineCheck, onlineCheck);
  DestroyWith(g_services.destroyNetStartup, netStartup);
  DestroyWith(g_services.destroyParentalControl, parentalControl);
  if (g_services.shutdownOnline != nullptr) g_services.shutdownOnline();
  if (g_services.removeNavigationCallbacks != nullptr) g_services.removeNavigationCallbacks();
  kxDelete(taskManager);
  taskManager = nullptr;
  zokxCriAdx2Manager::Destroy();
  zokxCriSofdec2Manager::Destroy();
  ReleaseTypeInfoMap();
  PopHeapId();
}

void kxFramework::OnSystemEvent(int64_t kind, int64_t argument, void* framework) {
  auto* self = static_cast<kxFramework*>(framework);
  if (self == nullptr) return;
  switch (kind) {
    case kEventQuit: self->running = 0; break;
    case kEventOverlayOpened:
      if (g_system.setOverlayFlag != nullptr) g_system.setOverlayFlag(1);
      if (g_system.sendOverlayMessage != nullptr) g_system.sendOverlayMessage(0);
      break;
    case kEventOverlayClosed:
      if (g_system.setOverlayFlag != nullptr) g_system.setOverlayFlag(0);
      if (g_system.sendOverlayMessage != nullptr) g_system.sendOverlayMessage(1);
      break;
    case kEventLobbyJoin:
      // A request while another one waits is dropped.
      if (self->invitedParam != nullptr && self->invitedParam->GetPending() == 0)
        self->invitedParam->RequestJoin(static_cast<uint64_t>(argument));
      break;
    case kEventSignedOut:
      if (self->signOutPending == 0) self->signOutPending = 1;
      break;
    default: break;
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

void kxSetFadeHoldWhileBlocked(bool hold) {
  if (kxUiFade* fade = kxFramework::Get().fade) fade->SetHoldWhileBlocked(hold ? 1 : 0);
}
