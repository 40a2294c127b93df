#include "boot/kxscenenetmatchingleave.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "zokxsystem.h"

namespace {

int32_t LeaveFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? static_cast<int32_t>(system->GetFrameRate()) : 60;
}

}  // namespace

kxSceneNetMatchingLeave::~kxSceneNetMatchingLeave() { DeleteDialog(); }

void kxSceneNetMatchingLeave::DeleteDialog() {
  if (dialog_ == nullptr) return;
  PushHeap();
  zokxDestroy(dialog_);
  PopHeap();
  dialog_ = nullptr;
}

void kxSceneNetMatchingLeave::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  const kxNetManager* net = kxNetManager::GetInstance();
  state_ = net != nullptr && net->flowFlag4 != 0 ? kDone : kWaitIdle;
  PushHeap();
  dialog_ = ZOKX_NEW kxUiNetDialog();
  PopHeap();
  if (dialog_ != nullptr) dialog_->CreateDefault();
  messageDelay_ = LeaveFrameRate() * 3;
  AddTask("kxSceneNetMatchingLeave::CtrlDialogDispCount", kDialogPriority, kDialogMask, this,
          &kxSceneNetMatchingLeave::CountDialogDelay);
}

void kxSceneNetMatchingLeave::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (session_ != nullptr) return;
  if (const auto* carried = dynamic_cast<const kxNetSessionChangeParam*>(param)) session_ = carried->GetSession();
  if (session_ == nullptr)
    if (const kxNetManager* net = kxNetManager::GetInstance()) session_ = net->session;
}

void kxSceneNetMatchingLeave::Update() {
  if (popRequested_) return;
  if (session_ == nullptr || state_ == kDone) {
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
    popRequested_ = true;
    return;
  }
  if (state_ == kWaitIdle) {
    if (session_->IsIdle()) {
      session_->Leave();
      state_ = kWaitLeft;
    } else {
      // An earlier operation is still running: no waiting message for it.
      messageDelay_ = 0;
    }
  } else if (state_ == kWaitLeft && session_->IsIdle()) {
    if (kxNetManager* net = kxNetManager::GetInstance()) net->BindMessageSocket(nullptr);
    state_ = kDone;
  }
}

void kxSceneNetMatchingLeave::CountDialogDelay() {
  if (dialog_ == nullptr || messageDelay_ <= 0) return;
  if (--messageDelay_ == 0) kxUiNetDialog::ShowWaitIfClosed(dialog_);
}

void kxSceneNetMatchingLeave::End() {
  DeleteTasks();
  DeleteDialog();
  PushHeap();
  EndBase();
  PopHeap();
}
