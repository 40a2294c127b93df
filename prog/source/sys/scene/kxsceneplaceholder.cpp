#include "sys/scene/kxsceneplaceholder.h"

#include "kxframework.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"

namespace {

kxScene* CreateWithLifetime(const char* className, kxScenePlaceholder::Lifetime lifetime) {
  kxScenePlaceholder* scene = ZOKX_NEW kxScenePlaceholder(lifetime);
  if (scene == nullptr) return nullptr;
  scene->SetName(className);
  return scene;
}

}  // namespace

void kxScenePlaceholder::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  PopHeap();
}

void kxScenePlaceholder::Update() {
  ++updates_;
  if (lifetime_ != Lifetime::kEndsAtOnce || popRequested_) return;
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
