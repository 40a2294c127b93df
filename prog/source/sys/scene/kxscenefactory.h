#pragma once
// The game's scene table and its root scene. The root scene (id 1) keeps the
// battle-sequence settings and the "title2Flag" value in the shared-object
// registry and starts the game root scene (id 45) above itself; when the game
// root has gone it replaces itself by a fresh root, which starts it again.

#include <cstdint>

#include "kxscene.h"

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

// Registers every row of the scene table with the framework's scene manager.
// The scene classes belong to the subsystems that use them; rows are added
// here as those subsystems arrive (the table is empty until then).
void RegisterScenes();
int32_t GetSceneTableSize();
