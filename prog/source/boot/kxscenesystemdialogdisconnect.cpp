#include "boot/kxscenesystemdialogdisconnect.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "network/kxnetmanager.h"
#include "network/kxnetworkwrapper.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxuifade.h"

namespace {

int32_t g_disconnectDialogActive = 0;

bool DisconnectSaveOnStack() {
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  return scenes != nullptr && scenes->IsSceneInStack(kxSceneSystemDialogDisconnect::kAutoSaveScene);
}

}  // namespace

kxSceneSystemDialogDisconnect::kxSceneSystemDialogDisconnect() { g_disconnectDialogActive = 1; }

kxSceneSystemDialogDisconnect::~kxSceneSystemDialogDisconnect() {
  SetSystemFlags(0);
  DeleteWindow();
  g_disconnectDialogActive = 0;
}

int32_t kxSceneSystemDialogDisconnect::IsActive() { return g_disconnectDialogActive; }

void kxSceneSystemDialogDisconnect::SetSystemFlags(int32_t on) {
  if (on == 0 && flagsSet_ == 0) return;
  kxUiWindowApp::SystemWindowShowing = on;
  kxNetworkWrapper::SetSystemDialogShowing(on);
  flagsSet_ = on;
}

void kxSceneSystemDialogDisconnect::DeleteWindow() {
  if (window_ == nullptr) return;
  PushHeap();
  zokxDestroy(window_);
  PopHeap();
  window_ = nullptr;
}

void kxSceneSystemDialogDisconnect::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopSoundsForDialog();
  padInput_.ResetSlots();
  PushHeap();
  window_ = ZOKX_NEW kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", 28, kWindowMask, "kxUiSelectWindowApp::Draw", 115,
                                         kWindowMask);
  PopHeap();
  if (window_ != nullptr) {
    window_->CreateDefault();
    window_->SetPosition(window_->position.x, window_->position.y, kWindowDepth);
    window_->SetListInput(&padInput_);
    if (kxUiKeyHelpApp* help = window_->GetKeyHelp()) {
      help->AddPreset(0);
      help->ignoreSystemDialog = 1;
    }
    window_->systemWindow = 1;
  }
  // The fade plate goes on while the battle's steps are blocked.
  if (kxUiFade* fade = kxFramework::Get().fade) fade->SetHoldWhileBlocked(0);
}

void kxSceneSystemDialogDisconnect::Update() {
  switch (state_) {
    case kDelay0: state_ = kDelay1; break;
    case kDelay1: state_ = kShow; break;
    case kShow: {
      SetSystemFlags(1);
      if (window_ != nullptr) {
        // The rows first: setting them afresh clears the message.
        static const kxUiSelectListAppRowSource kConfirm[1] = {{"MSG_OK", nullptr, 0}};
        window_->SetRows(kConfirm, 1, 1, 1);
        window_->SetMessageById(kMessage);
        if (window_->list != nullptr) window_->list->cursor = 0;
        window_->Open();
      }
      state_ = kWaitWindow;
      break;
    }
    case kWaitWindow:
      padInput_.Update();
      if (window_ == nullptr || window_->GetPhase() == kxUiTransition::kClosed) {
        SetSystemFlags(0);
        state_ = DisconnectSaveOnStack() ? kWaitSave : kSave;
      }
      break;
    case kSave:
      RequestAutoSave();
      state_ = kLeave;
      break;
    case kWaitSave:
      if (!DisconnectSaveOnStack()) state_ = kLeave;
      break;
    case kLeave:
      kxGame::ResetOnlineState();
      if (kxNetManager* net = kxNetManager::GetInstance()) net->ResetServicesIfRequested();
      // Repeated every frame until the pop takes effect.
      if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePopTo(kModeSelectScene);
      break;
    default: break;
  }
}

void kxSceneSystemDialogDisconnect::End() {
  SetSystemFlags(0);
  DeleteTasks();
  PushHeap();
  EndBase();
  PopHeap();
}
