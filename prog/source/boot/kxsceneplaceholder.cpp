#include "boot/kxsceneplaceholder.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

kxScene* CreateWithLifetime(const char* className, kxScenePlaceholder::Lifetime lifetime) {
  kxScenePlaceholder* scene = ZOKX_NEW kxScenePlaceholder(lifetime);
  if (scene == nullptr) return nullptr;
  scene->SetName(className);
  return scene;
}

// A cancel press on the UI input, or a right click.
bool PlaceholderCancelPressed() {
  const zokxSystem* system = zokxSystem::Get();
  const kxUiManager* ui = kxUiManager::Get();
  const kxPadInput* pad = ui != nullptr ? ui->padInput : nullptr;
  if (system != nullptr && pad != nullptr && (pad->GetTriggered() & system->cancelMask) != 0) return true;
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  return pointer != nullptr && pointer->IsButtonTriggered(kxScreenInputManager::kRightButton) != 0;
}

}  // namespace

void kxScenePlaceholder::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
}

void kxScenePlaceholder::Update() {
  ++updates_;
  if (popRequested_) return;
  // A stand-in that stays shows nothing; cancel leaves it, so that the
  // player who chose it is never stuck.
  if (lifetime_ == Lifetime::kStays && !PlaceholderCancelPressed()) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) {
    scenes->ScenePop();
    popRequested_ = true;
  }
}

void kxScenePlaceholder::End() {
  PushHeap();
  EndBase();
  PopHeap();
}

kxScene* CreatePlaceholderScene(const char* className, int32_t /*sceneId*/) {
  return CreateWithLifetime(className, kxScenePlaceholder::Lifetime::kStays);
}

kxScene* CreatePlaceholderSceneEndingAtOnce(const char* className, int32_t /*sceneId*/) {
  return CreateWithLifetime(className, kxScenePlaceholder::Lifetime::kEndsAtOnce);
}
