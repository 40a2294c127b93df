#include "app/kxappwindowproc.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "movie/zokxcrisofdec2manager.h"
#include "app/systemdialoginvited.h"
#include "network/kxnetworkwrapper.h"
#include "sound/kxsndsys.h"
#include "app/kxapplication.h"
#include "window/window.h"
#include "zokxsystem.h"

namespace win = platform::window;

const char* const kAppTitle = "QEL";
const char* const kAppShortTitle = "QELR";

namespace {

win::Window* g_window = nullptr;

// Sound-mute state of the process.
bool g_muted = false;
float g_savedVolumes[kxSndSys::kVolumeCount] = {};

// The inactive test shared by activation and the overlay message: the high
// word non-zero (minimised) or the low word 0 (inactive, or overlay opened).
bool IsInactive(uintptr_t wparam) { return ((wparam >> 16) & 0xFFFF) != 0 || (wparam & 0xFFFF) == 0; }

void UpdateReason(int32_t bit, uintptr_t wparam) {
  kxFramework& fw = kxFramework::Get();
  if (IsInactive(wparam))
    fw.AddInactiveReasons(bit);
  else
    fw.RemoveInactiveReasons(bit);
}

bool IsSceneOnStack(int32_t id) {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  return scenes != nullptr && scenes->IsSceneInStack(id);
}

}  // namespace

win::Window* GetAppWindow() { return g_window; }
void ResetAppWindow() { g_window = nullptr; }

intptr_t AppWindowProc(win::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  kxFramework& fw = kxFramework::Get();
  switch (message) {
    case win::kMsgCreate:
      // Style, icons and cursor are the platform window's own.
      if (window != nullptr) window->SetTitle(kAppTitle);
      g_window = window;
      return 1;
    case win::kMsgDestroy:
      // The stored window goes with it: the frame tasks must not reach a
      // window that no longer exists.
      if (window == g_window) g_window = nullptr;
      if (window != nullptr) window->PostQuit(0);
      return 0;
    case win::kMsgActivate: UpdateReason(kxFramework::kInactiveWindow, wparam); return 1;
    case win::kMsgOverlay: UpdateReason(kxFramework::kInactiveOverlay, wparam); return 1;
    case win::kMsgPaint: return 0;
    case win::kMsgClose: {
      kxApplication& app = GetApplication();
      if (app.invitedDialog != nullptr && app.invitedDialog->IsShowing()) {
        if (fw.sceneManager != nullptr) {
          fw.sceneManager->holdRequests = 0;
          fw.sceneManager->backgroundMode = 0;
        }
        if (fw.taskManager != nullptr) fw.taskManager->PopBlockMask();
      }
      if (zokxCloseHook notify = zokxGetCloseHook()) {
        const kxWindowMessageRecord record{window, message, wparam, lparam};
        notify(kZokxNotifyWindowClosed, 0, &record);
      }
      return 0;
    }
    case win::kMsgDeviceChange: return IsSceneOnStack(kAppBattleSceneId) && kxNetworkWrapper::IsOnlineDuel() ? 0 : 1;
    case kAppMsgEnterSizeMove:
      if (fw.applicationFlags[0] != 0)
        SetSystemPause(1);
      else
        MuteSoundWhileSuspended(1);
      return 0;
    case kAppMsgExitSizeMove:
      SetSystemPause(0);
      MuteSoundWhileSuspended(0);
      return 0;
    default: return 1;
  }
}

void MuteSoundWhileSuspended(int32_t on) {
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  if (on != 0 && !g_muted) {
    for (int32_t v = 0; v < kxSndSys::kVolumeCount; ++v) g_savedVolumes[v] = sound->GetVolume(v);
    for (int32_t v = 0; v < kxSndSys::kVolumeCount; ++v) sound->SetVolume(v, 0.0f);
    g_muted = true;
  } else if (on == 0 && g_muted) {
    for (int32_t v = 0; v < kxSndSys::kVolumeCount; ++v) sound->SetVolume(v, g_savedVolumes[v]);
    for (float& saved : g_savedVolumes) saved = 0.0f;
    g_muted = false;
  }
}

bool IsSoundMutedWhileSuspended() { return g_muted; }

void SetSystemPause(int32_t on) {
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  if (on != 0)
    sound->PauseCategories();
  else
    sound->ResumeCategories();
  if (sound->GetGamePauseFlag() != 0) return;
  if (zokxCriSofdec2Manager* movie = zokxCriSofdec2Manager::Get()) movie->SetPause(on != 0);
  sound->SetVoicesPaused(on != 0);
}
