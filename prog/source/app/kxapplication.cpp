#include "app/kxapplication.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "battle/scene/kxscenebattlepause.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/light/cmnlightmanager.h"
#include "effects/zokxeffectmanager.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "mode/pause/kxtaskpause.h"
#include "file/zokxcrifsmanager.h"
#include "movie/zokxcrisofdec2manager.h"
#include "app/systemdialoginvited.h"
#include "network/kxinvitedparam.h"
#include "network/kxtrophymanager.h"
#include "os/os.h"
#include "renderbridge/zorxdrawstate.h"
#include "sound/kxsndsys.h"
#include "sound/zokxcriadx2manager.h"
#include "app/kxappwindowproc.h"
#include "sys/kxmovie.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kBootSceneName = "kxSceneBootRoot";
constexpr const char* kSuspendTaskName = "KXD_FUNC_INTERCEPTED";
constexpr const char* kConnectLobby = "+connect_lobby";

std::string g_commandLine;
int32_t g_unmanagedUnlocks[kxApplication::kAchievementCount] = {};

// Names "ACHIEVEMENT_ID_00" .. "ACHIEVEMENT_ID_45".
struct AchievementNames {
  char names[kxApplication::kAchievementCount][32];
  AchievementNames() {
    for (int32_t i = 0; i < kxApplication::kAchievementCount; ++i)
      std::snprintf(names[i], sizeof names[i], "ACHIEVEMENT_ID_%02d", static_cast<int>(i));
  }
};
const AchievementNames& Names() {
  static const AchievementNames names;
  return names;
}

// Runs on the render thread: records which thread that is.
void StoreRenderThreadId(rxDevice*, gpu::Device*, void* argument) {
  static_cast<kxApplication*>(argument)->renderThreadId.store(static_cast<uint32_t>(os::CurrentThreadId()));
}

bool IsSceneOnStack(int32_t id) {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  return scenes != nullptr && scenes->IsSceneInStack(id);
}

}  // namespace

kxApplication& GetApplication() {
  static kxApplication application;
  return application;
}

kxApplication::kxApplication() : zokxStlAllocator(CurrentHeapId()) {}

kxApplication::~kxApplication() = default;

int32_t kxApplication::Initialize() {
  PushHeap();
  initParam.Load(nullptr);
  RegisterAchievements();
  // Start opens the pause from here on.
  kxGameOwnedObjects& owned = kxGame::Get().owned;
  if (owned.taskPause == nullptr) owned.taskPause = ZOKX_NEW kxTaskPause();
  kxSceneBattlePause::InstallDuelHooks();
  // The sound system starts the engine front and the kit manager.
  kxSndSys::Create();
  zokxCriSofdec2Manager::Create();
  // Movies are read from the bound archives and folders.
  zokxCriSofdec2Manager::Get()->SetBinder(zokxCriFsManager::GetBinder());
  // Lights that effects bring join the game draw environment's lights.
  zokxEffectManager::GetInstance()->SetLightAddCallback(&cmnLightManager::OnEffectLightAdded);
  zokxEffectManager::GetInstance()->SetLightRemoveCallback(&cmnLightManager::OnEffectLightRemoved);
  if (invitedDialog == nullptr) invitedDialog = ZOKX_NEW SystemDialogInvited();
  bootSceneName = kBootSceneName;
  kxMovieHooks hooks;
  hooks.isAppSuspended = [] { return GetApplication().IsSuspended() != 0; };
  hooks.getRegion = [] {
    const zokxSystem* system = zokxSystem::Get();
    return system != nullptr ? system->GetRegion() : 0;
  };
  // A movie's sound follows the kit manager's master factor.
  hooks.getMiddlewareSoundVolumeFactor = [](float* factor) {
    const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
    if (kit == nullptr) return false;
    *factor = kit->masterFactor;
    return true;
  };
  // A movie switches the game screen's effect layers off while it plays.
  hooks.getGameLayerFlags = [](int32_t layerId) -> uint8_t* { return kxGame::GetDrawEnv().GetGameLayerFlags(layerId); };
  kxSetMovieHooks(hooks);
  PopHeap();
  return 0;
}

int32_t kxApplication::Terminate() {
  PushHeap();
  for (kxTask*& task : tasks) {
    zokxDestroy(task);
    task = nullptr;
  }
  kxGameOwnedObjects& owned = kxGame::Get().owned;
  zokxDestroy(owned.taskPause);
  owned.taskPause = nullptr;
  kxSceneBattlePause::RemoveDuelHooks();
  // A movie's sound plays through the kit: the movie player goes first.
  zokxCriSofdec2Manager::Destroy();
  zokxCriAdx2Manager::Destroy();
  // The sound system shuts the engine front down.
  kxSndSys::Destroy();
  zokxDestroy(invitedDialog);
  invitedDialog = nullptr;
  renderThreadId.store(0);
  kxSetMovieHooks(kxMovieHooks{});
  zokxEffectManager::GetInstance()->SetLightAddCallback(nullptr);
  zokxEffectManager::GetInstance()->SetLightRemoveCallback(nullptr);
  PopHeap();
  return 0;
}

void kxApplication::RegisterAchievements() {
  kxTrophyEntry table[kAchievementCount];
  for (int32_t i = 0; i < kAchievementCount; ++i) table[i] = {Names().names[i], i == 0 ? 0 : 1};
  if (kxTrophyManager* trophies = kxFramework::Get().trophies) trophies->Register(kAchievementCount, table, 0);

  zorxEnqueueFunction(&StoreRenderThreadId, this);

  const int64_t lobby = ParseConnectLobby(g_commandLine.c_str());
  if (lobby != 0) {
    if (invitedDialog == nullptr) invitedDialog = ZOKX_NEW SystemDialogInvited();
    if (kxInvitedParam* invited = kxFramework::Get().invitedParam) invited->RequestJoin(static_cast<uint64_t>(lobby));
  }

  if (tasks[kSuspendTaskSlot] == nullptr) {
    tasks[kSuspendTaskSlot] = ZOKX_NEW kxCallbackTask(
        kSuspendTaskName, 0, 0, ZOKX_NEW kxTaskMemberNoArgCallback<kxApplication>(this, &kxApplication::CtrlSuspend));
  }
}

int64_t kxApplication::ParseConnectLobby(const char* commandLine) {
  if (commandLine == nullptr) return 0;
  const char* match = std::strstr(commandLine, kConnectLobby);
  if (match == nullptr) return 0;
  // The id starts after the switch and one separator character.
  const size_t offset = static_cast<size_t>(match - commandLine) + std::strlen(kConnectLobby) + 1;
  if (offset >= std::strlen(commandLine)) return 0;
  const char* p = commandLine + offset;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  // Decimal digits up to the first non-digit; a value past 64 bits saturates
  // instead of overflowing.
  uint64_t value = 0;
  bool any = false;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    any = true;
    const uint64_t digit = static_cast<uint64_t>(*p - '0');
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (value > (limit - digit) / 10) {
      value = limit;
      while (std::isdigit(static_cast<unsigned char>(p[1]))) ++p;
      continue;
    }
    value = value * 10 + digit;
  }
  if (!any) return 0;
  if (negative) return value == (uint64_t{1} << 63) ? INT64_MIN : -static_cast<int64_t>(value);
  return static_cast<int64_t>(value);
}

void kxApplication::SetCommandLine(const char* commandLine) {
  g_commandLine = commandLine != nullptr ? commandLine : "";
}
const char* kxApplication::GetCommandLine() { return g_commandLine.c_str(); }

const char* kxApplication::GetAchievementName(int32_t index) {
  return index >= 0 && index < kAchievementCount ? Names().names[index] : nullptr;
}

void kxApplication::UnlockAchievement(int32_t n) {
  if (n < 0 || n >= kAchievementCount) return;
  if (kxTrophyManager* trophies = kxFramework::Get().trophies)
    trophies->Unlock(n);
  else
    ++g_unmanagedUnlocks[n];
}

int32_t kxApplication::GetUnmanagedUnlocks(int32_t n) {
  return n >= 0 && n < kAchievementCount ? g_unmanagedUnlocks[n] : 0;
}

void kxApplication::ClearUnmanagedUnlocks() {
  for (int32_t& count : g_unmanagedUnlocks) count = 0;
}

void kxApplication::CtrlSuspend() {
  kxFramework& fw = kxFramework::Get();
  if (fw.inactiveReasons != 0 && suspended == 0) {
    suspendPausePushed = 0;
    suspended = 1;
    if (IsSceneOnStack(kNetworkRootSceneId)) {
      MuteSoundWhileSuspended(1);
    } else {
      suspendPausePushed = 1;
      SetSystemPause(1);
      MuteSoundWhileSuspended(1);
      if (fw.taskManager != nullptr) fw.taskManager->PushBlockMask(kSuspendBlockMask);
    }
  } else if (fw.inactiveReasons == 0 && suspended != 0) {
    suspended = 0;
    SetSystemPause(0);
    MuteSoundWhileSuspended(0);
    if (suspendPausePushed != 0) {
      suspendPausePushed = 0;
      if (fw.taskManager != nullptr) fw.taskManager->PopBlockMask();
    }
  }
}

void kxApplication::ReleaseSuspendPause() {
  if (suspendPausePushed == 0) return;
  suspendPausePushed = 0;
  if (kxTaskManager* tasksManager = kxFramework::Get().taskManager) tasksManager->PopBlockMask();
  SetSystemPause(0);
}
