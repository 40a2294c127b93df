#pragma once
// Game-object worlds: registries of battle objects by id. The battle scene
// creates the stage object (which carries the stage's collision shape) in the
// second world; fighters create their weak-point managers in the first.

#include <cstdint>

#include "battle/character/kxcharactermanager.h"
#include "kxgameactor.h"

class BVStage;

class kxWorldStageObject : public kxGameActor {
  KX_DECLARE_TYPEINFO()

 public:
  // Collision settings of the stage shape.
  static constexpr int32_t kOwnerKind = 3;  // World
  static constexpr int32_t kPriority = 9;
  static constexpr int32_t kGroup = 8;

  explicit kxWorldStageObject(kxGameObjectContainerInterface& container);
  ~kxWorldStageObject() override;

  // Creates and registers the stage shape; false (after OnSetupFailed) when
  // the collision manager gave it no handle.
  virtual bool Setup();
  virtual void OnSetupFailed() {}

  BVStage* GetShape() const { return shape_; }

 private:
  BVStage* shape_ = nullptr;
};

class kxWeakPointManager : public kxGameActor {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxWeakPointManager(kxGameObjectContainerInterface& container) : kxGameActor(container) {}
  int32_t GetValue() const { return value_; }
  void SetValue(int32_t value) { value_ = value; }

 private:
  int32_t value_ = -1;
};

class kxGameObjectWorld : public kxCharacterManager {
 public:
  explicit kxGameObjectWorld(kxGameObjectRegistry* registry) : kxCharacterManager(registry) {}

  // Creates the stage object, runs its set-up and registers it (also when
  // the set-up failed).
  kxWorldStageObject* CreateStageObject();
  // Null when the allocation fails.
  kxWeakPointManager* CreateWeakPointManager();
};

// The zero vector, a default operation of the stage gimmicks.
zokxVector3 kxGetZeroVector();
