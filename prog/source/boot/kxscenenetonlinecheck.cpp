#include "boot/kxscenenetonlinecheck.h"

#include <atomic>

#include "kxframework.h"
#include "kxscenemanager.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetstartup.h"

namespace {
std::atomic<int32_t> g_result{kxSceneNetOnlineCheck::kPending};
}

kxSceneNetOnlineCheck::kxSceneNetOnlineCheck() { g_result.store(kPending); }

int32_t kxSceneNetOnlineCheck::GetResult() { return g_result.load(); }

void kxSceneNetOnlineCheck::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
  state_ = kStart;
  g_result.store(kPending);
}

void kxSceneNetOnlineCheck::Update() {
  if (popRequested_) return;
  kxFramework& fw = kxFramework::Get();
  kxNetOnlineCheck* check = fw.onlineCheck;
  switch (state_) {
    case kStart:
      if (check != nullptr) check->Start();
      state_ = kChecking;
      break;
    case kChecking:
      // Without a check there is nothing that could pass.
      if (check == nullptr) {
        state_ = kStopStartup;
        break;
      }
      check->Update();
      if (check->IsFinished()) {
        if (!check->IsOffline() && !check->HasFailed()) {
          g_result.store(kPassed);
          state_ = kDone;
        } else {
          state_ = kStopStartup;
        }
      } else if (check->HasFailed()) {
        state_ = kStopStartup;
      }
      break;
    case kStopStartup:
      state_ = kFail;
      if (fw.netStartup != nullptr) fw.netStartup->Stop();
      break;
    case kFail:
      g_result.store(kFailed);
      state_ = kDone;
      break;
    case kDone:
    default:
      if (kxSceneManager* scenes = fw.sceneManager) scenes->ScenePop();
      popRequested_ = true;
      break;
  }
}

void kxSceneNetOnlineCheck::End() {
  PushHeap();
  EndBase();
  PopHeap();
}
