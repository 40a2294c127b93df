#include "boot/kxscenecanusenetworkcheck.h"

#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetworkwrapper.h"
#include "network/kxparentalcontrol.h"
#include "network/kxsystemdialog.h"
#include "boot/kxscenenetonlinecheck.h"
#include "ui/kxmessagetext.h"

namespace {

kxSceneCanUseNetworkCheck* Self(kxStateTableScene* scene) { return static_cast<kxSceneCanUseNetworkCheck*>(scene); }

kxSceneManager* Scenes() { return kxFramework::Get().sceneManager; }

}  // namespace

const kxStateTableScene::Handler kxSceneCanUseNetworkCheck::kHandlers[kStateCount] = {
    &State0, &State1, nullptr, nullptr, &State4, &State5, &State6,
};

kxSceneCanUseNetworkCheck::kxSceneCanUseNetworkCheck() {
  SetStateTable(kHandlers, kStateCount);
  kxNetworkWrapper::SetUseCheckResult(kNone);
}

int32_t kxSceneCanUseNetworkCheck::GetResultCode() { return kxNetworkWrapper::GetUseCheckResult(); }

void kxSceneCanUseNetworkCheck::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  ChangeState(0);
}

void kxSceneCanUseNetworkCheck::End() {
  PushHeap();
  EndBase();
  PopHeap();
}

void kxSceneCanUseNetworkCheck::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (const kxSceneHelperChangeParam* helper = IsKindOf<kxSceneHelperChangeParam>(param))
    messageFlag_ = helper->value == 1 ? 1 : 0;
}

void kxSceneCanUseNetworkCheck::State0(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) scene->ChangeState(1);
}

// The online check runs as its own scene above this one.
void kxSceneCanUseNetworkCheck::State1(kxStateTableScene* scene, int32_t phase) {
  kxSceneCanUseNetworkCheck* self = Self(scene);
  if (phase == kEnter) {
    if (kxSceneManager* scenes = Scenes()) scenes->SceneChangeNow(kxSceneNetOnlineCheck::kSceneId);
    return;
  }
  if (phase != kFrame) return;
  const int32_t result = kxSceneNetOnlineCheck::GetResult();
  if (result == kxSceneNetOnlineCheck::kPassed) {
    self->passedFlag_ = 1;
    scene->ChangeState(4);
  } else if (result == kxSceneNetOnlineCheck::kFailed) {
    self->passedFlag_ = 0;
    kxNetworkWrapper::SetUseCheckResult(kCheckFailed);
    scene->ChangeState(6);
  }
}

void kxSceneCanUseNetworkCheck::State4(kxStateTableScene* scene, int32_t phase) {
  kxParentalControl* control = kxFramework::Get().parentalControl;
  if (phase == kEnter) {
    if (control != nullptr) control->Start();
    return;
  }
  if (phase != kFrame) return;
  // Without a query there is nothing that could restrict online use.
  if (control == nullptr) {
    kxNetworkWrapper::SetUseCheckResult(kAllowed);
    scene->ChangeState(6);
    return;
  }
  control->Step();
  if (!control->IsFinished()) return;
  if (control->HasError() && control->GetError() == kxParentalControl::kRestricted) {
    scene->ChangeState(5);
    return;
  }
  kxNetworkWrapper::SetUseCheckResult(kAllowed);
  scene->ChangeState(6);
}

// Online use is restricted: when the requester asked for messages and the
// online check passed, the platform's system dialog tells the user so; the
// result is given once the dialog is idle again.
void kxSceneCanUseNetworkCheck::State5(kxStateTableScene* scene, int32_t phase) {
  kxSceneCanUseNetworkCheck* self = Self(scene);
  kxSystemDialog* dialog = kxSystemDialog::Get();
  if (phase == kEnter) {
    if (self->messageFlag_ != 0 && self->passedFlag_ != 0 && dialog != nullptr)
      dialog->Open(kxSystemDialog::kOk, 0, kxGetText("campaignmessageLock"));
    return;
  }
  if (phase != kFrame) return;
  if (dialog != nullptr && !dialog->IsIdle()) return;
  kxNetworkWrapper::SetUseCheckResult(kRestricted);
  scene->ChangeState(6);
}

void kxSceneCanUseNetworkCheck::State6(kxStateTableScene* /*scene*/, int32_t phase) {
  if (phase != kEnter) return;
  if (kxNetManager* net = kxNetManager::GetInstance()) net->checkDone = 1;
  if (kxSceneManager* scenes = Scenes()) scenes->ScenePop();
}
