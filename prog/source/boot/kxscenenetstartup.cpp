#include "boot/kxscenenetstartup.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetmanager.h"
#include "network/kxnetstartup.h"

namespace {
int32_t g_startupError = 0;
int32_t g_startupErrorDetail = 0;
}  // namespace

int32_t kxSceneNetStartup::GetStartupError() { return g_startupError; }
int32_t kxSceneNetStartup::GetStartupErrorDetail() { return g_startupErrorDetail; }

void kxSceneNetStartup::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  state_ = kStart;
  g_startupError = g_startupErrorDetail = 0;
}

void kxSceneNetStartup::Pop() {
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  popRequested_ = true;
}

void kxSceneNetStartup::Update() {
  if (popRequested_) return;
  kxFramework& fw = kxFramework::Get();
  kxNetStartup* startup = fw.netStartup;
  switch (state_) {
    case kStart:
      if (startup != nullptr) startup->Start();
      state_ = kRunning;
      break;
    case kRunning:
      // Without a start-up there is nothing to wait for: it failed.
      if (startup == nullptr) {
        g_startupError = 1;
        state_ = kFailed;
        break;
      }
      startup->Update();
      if (startup->HasError()) {
        g_startupErrorDetail = startup->GetErrorDetail();
        g_startupError = 1;
        state_ = kFailed;
      } else if (startup->IsDone()) {
        g_startupError = g_startupErrorDetail = 0;
        Pop();
      }
      break;
    case kFailed:
    default:
      if (kxNetManager* net = kxNetManager::GetInstance()) net->ResetServicesIfRequested();
      if (fw.invitedParam != nullptr && fw.invitedParam->GetPending() != 0) fw.invitedParam->ClearPending();
      Pop();
      break;
  }
}

void kxSceneNetStartup::End() {
  PushHeap();
  EndBase();
  PopHeap();
}
