#include "sys/scene/kxscenenetonlinecheck.h"

#include <atomic>

#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "kxscenemanager.h"

namespace {
std::atomic<int32_t> g_result{kxSceneNetOnlineCheck::kPending};
}

kxSceneNetOnlineCheck::kxSceneNetOnlineCheck() { g_result.store(kPending); }

int32_t kxSceneNetOnlineCheck::GetResult() { return g_result.load(); }

void kxSceneNetOnlineCheck::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
}

void kxSceneNetOnlineCheck::Update() {
  if (popRequested_) return;
  namespace gs = platform::gameservice;
  const bool connected = gs::IsRunning() && gs::IsValidId(gs::GetUserId());
  g_result.store(connected ? kPassed : kFailed);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  popRequested_ = true;
}

void kxSceneNetOnlineCheck::End() {
  PushHeap();
  EndBase();
  PopHeap();
}
