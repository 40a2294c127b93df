#pragma once
// The game's scene table and its root scene. The root scene (id 1) keeps the
// battle-sequence settings and the "title2Flag" value in the shared-object
// registry and starts the game root scene (id 45) above itself; when the game
// root has gone it replaces itself by a fresh root, which starts it again.

#include <cstdint>

#include "kxscene.h"
#include "memory/zokxmemory.h"

class SceneRoot : public kxScene {
 public:
  static constexpr int32_t kSceneId = 1;
  static constexpr int32_t kGameRootSceneId = 45;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  struct BattleSequenceSettings {
    uint64_t values[2];
  };

  int32_t state = 0;
  BattleSequenceSettings battleSequence{};
  int32_t title2Flag = 0;
};

// The factory of SceneRoot: a new scene named `className`, or null.
kxScene* CreateSceneRoot(const char* className, int32_t sceneId);

// The factory of a table row: a new T in the heap current when the scene
// manager calls it, named `className`; null when the heap is exhausted.
template <class T>
kxScene* CreateScene(const char* className, int32_t /*sceneId*/) {
  T* scene = new (__FILE__, __LINE__) T();
  if (scene == nullptr) return nullptr;
  scene->SetName(className);
  return scene;
}

// A row of the scene table.
struct kxSceneFactoryEntry {
  int32_t id;
  kxScene* (*factory)(const char* className, int32_t sceneId);
  const char* className;
};

// Registers every row of the scene table with the framework's scene manager,
// in table order; an id registered already keeps its first registration.
// The scene classes belong to the subsystems that use them.
void RegisterScenes();
int32_t GetSceneTableSize();
// Row `index` of the table, or null outside it.
const kxSceneFactoryEntry* GetSceneTableEntry(int32_t index);
