#include "boot/kxscenenetshutdown.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "boot/kxscenenetmatchingleave.h"
#include "system/ui/cmn/kxuinetdialog.h"

KX_IMPLEMENT_TYPEINFO(kxNetShutdownSceneProperty, "kxNetShutdownSceneProperty", kxSceneChangeParamBase);

namespace {

kxNetSession* ShutdownSession() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr ? net->session : nullptr;
}

bool ShutdownInLobby(const kxNetSession* session) { return session != nullptr && session->GetState() != 0; }

}  // namespace

kxSceneNetShutdown::~kxSceneNetShutdown() { DeleteDialog(); }

void kxSceneNetShutdown::DeleteDialog() {
  if (dialog_ == nullptr) return;
  PushHeap();
  zokxDestroy(dialog_);
  PopHeap();
  dialog_ = nullptr;
}

int32_t kxSceneNetShutdown::Request(int32_t mode) {
  const kxNetShutdownSceneProperty param(mode, ShutdownInLobby(ShutdownSession()) ? 1 : 0);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kSceneId, param);
  return 1;
}

void kxSceneNetShutdown::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  state_ = kStart;
}

void kxSceneNetShutdown::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (parameterSeen_ != 0) return;
  parameterSeen_ = 1;
  const kxNetShutdownSceneProperty* property = IsKindOf<kxNetShutdownSceneProperty>(param);
  if (property == nullptr || property->showWait == 0) return;
  PushHeap();
  dialog_ = ZOKX_NEW kxUiNetDialog();
  PopHeap();
  if (dialog_ == nullptr) return;
  dialog_->CreateDefault();
  dialog_->SetButtonKindQuiet(kxUiDialogApp::kNoKeys);
  dialog_->Dismiss();
  dialog_->Open(kWaitMessage, 1);
}

void kxSceneNetShutdown::Update() {
  if (popRequested_) return;
  kxNetManager* net = kxNetManager::GetInstance();
  kxNetSession* session = ShutdownSession();
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  switch (state_) {
    case kStart:
      if (ShutdownInLobby(session)) {
        if (scenes != nullptr) scenes->SceneChange(kxSceneNetMatchingLeave::kSceneId, kxNetSessionChangeParam(session));
        state_ = kWaitLeft;
      } else {
        if (net != nullptr) net->ResetServicesIfRequested();
        state_ = kClose;
      }
      break;
    case kWaitLeft:
      // The lobby is left once the session is idle (or gone). The waiting
      // message closes only after it has opened; without one (the session
      // entered a lobby after the request) there is nothing to wait for.
      if (session != nullptr && session->GetState() != 0) break;
      if (dialog_ == nullptr) {
        state_ = kWaitDialog;
      } else if (dialog_->GetCurrentPhase() == kxUiTransition::kOpened) {
        dialog_->kxUiTransition::Close();
        state_ = kWaitDialog;
      }
      break;
    case kWaitDialog:
      if (dialog_ == nullptr || dialog_->GetCurrentPhase() == kxUiTransition::kClosed) {
        if (net != nullptr) net->ResetServicesIfRequested();
        state_ = kClose;
      }
      break;
    case kClose:
      if (net != nullptr) net->CloseSession();
      if (scenes != nullptr) scenes->ScenePop();
      popRequested_ = true;
      break;
    default: break;
  }
}

void kxSceneNetShutdown::End() {
  DeleteDialog();
  DeleteTasks();
  PushHeap();
  EndBase();
  PopHeap();
}
