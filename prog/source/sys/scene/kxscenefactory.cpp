#include "sys/scene/kxscenefactory.h"

#include <cstdio>

#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"

namespace {

struct kxSceneFactoryEntry {
  int32_t id;
  kxSceneRegistration::Factory factory;
  const char* className;
};

// Rows join as their scene classes are built.
constexpr kxSceneFactoryEntry* kSceneTable = nullptr;
constexpr int32_t kSceneTableSize = 0;

constexpr const char* kBattleSequenceName = "BattleSequenceSettings";
constexpr const char* kTitle2FlagName = "title2Flag";

}  // namespace

kxScene* CreateSceneRoot(const char* className, int32_t /*sceneId*/) {
  SceneRoot* scene = ZOKX_NEW SceneRoot();
  if (scene == nullptr) return nullptr;
  scene->SetName(className);
  return scene;
}

void SceneRoot::Begin(const char* /*previousName*/) {
  state = 0;
  BeginBase();
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
    shared->Set(GetOwnerRecord(), kBattleSequenceName, &battleSequence);
    shared->Set(GetOwnerRecord(), kTitle2FlagName, &title2Flag);
  }
  battleSequence = BattleSequenceSettings{};
}

void SceneRoot::Update() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  if (state == 0) {
    state = 1;
    scenes->SceneChange(kGameRootSceneId);
  } else if (state == 1) {
    scenes->ScenePush(kSceneId);
  }
}

void SceneRoot::End() {
  state = 0;
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    shared->Remove(GetOwnerRecord(), kBattleSequenceName);
  EndBase();
}

void RegisterScenes() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  for (int32_t i = 0; i < kSceneTableSize; ++i) {
    kxSceneRegistration record;
    record.factory = kSceneTable[i].factory;
    std::snprintf(record.className, sizeof record.className, "%s", kSceneTable[i].className);
    scenes->RegisterScene(kSceneTable[i].id, record);
  }
}

int32_t GetSceneTableSize() { return kSceneTableSize; }
