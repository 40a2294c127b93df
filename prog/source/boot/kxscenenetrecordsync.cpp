#include "boot/kxscenenetrecordsync.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/versusonline/kxnetrecordsync.h"
#include "boot/kxscenenetmatchingleave.h"
#include "boot/kxscenesystemdialogdisconnect.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"

namespace {

void CloseWhenShowing(kxUiTransition* window) {
  if (window == nullptr) return;
  const int32_t phase = window->GetPhase();
  if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) window->Close();
}

}  // namespace

int32_t kxSceneNetRecordSync::Request(int32_t mode) {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes != nullptr && !scenes->IsSceneInStack(kSceneId))
    scenes->SceneChange(kSceneId, kxNetSessionChangeParam(mode));
  return 1;
}

kxSceneNetRecordSync::~kxSceneNetRecordSync() { DeleteWorker(); }

void kxSceneNetRecordSync::DeleteWorker() {
  if (worker_ == nullptr) return;
  PushHeap();
  delete worker_;
  PopHeap();
  worker_ = nullptr;
}

void kxSceneNetRecordSync::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  worker_ = new kxNetRecordSync();
  worker_->Start();
  PopHeap();
}

void kxSceneNetRecordSync::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (worker_ == nullptr) return;
  if (const auto* carried = dynamic_cast<const kxNetSessionChangeParam*>(param)) worker_->SetMode(carried->GetMode());
}

void kxSceneNetRecordSync::Update() {
  if (popRequested_ || worker_ == nullptr) return;
  worker_->Step();
  if (kxNetRecordSync::Finished() == 0) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  popRequested_ = true;
}

void kxSceneNetRecordSync::UpdateBackground() {
  if (worker_ == nullptr || kxSceneSystemDialogDisconnect::IsActive() == 0) return;
  CloseWhenShowing(worker_->GetDialog());
  CloseWhenShowing(worker_->GetRetryWindow());
}

void kxSceneNetRecordSync::End() {
  DeleteTasks();
  DeleteWorker();
  PushHeap();
  EndBase();
  PopHeap();
}
