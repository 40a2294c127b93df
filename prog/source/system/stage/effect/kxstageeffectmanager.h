#pragma once
// The stage effect factories: one per stage that has a gimmick, registered
// once at game start in a map keyed by stage id. Loading a stage for a
// battle asks the map for the factory of the stage's key and lets it append
// the stage's gimmick to the list's gimmick vector; a stage without a
// factory has no gimmick.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class kxStageGimmick;

// The record a stage's factory hands to its gimmick's own set-up: the
// gimmick's animation and route (null in the default record) and where it
// stands.
struct kxStageGimmickSetup {
  int32_t kind = 0;
  const char* file = nullptr;
  const char* anmName = nullptr;
  const char* routeFile = nullptr;
  const char* routeName = nullptr;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
};

class kxCreateStageEffect : public zokxStlAllocator {
 public:
  ~kxCreateStageEffect() override = default;
  // Creates the stage's gimmick in the current heap, adds it to the
  // character manager, sets it up and appends it to `gimmicks`. `extra` is
  // passed on by the map and unused.
  virtual void Create(zokxVector<kxStageGimmick*>* gimmicks, void* extra) = 0;
};

class kxStageEffectFactoryMap : public zokxStlAllocator {
 public:
  // One row of a factory table: the stage key and the creator of its
  // factory (null: the stage's gimmick class is not part of the game yet).
  struct Row {
    const char* stageKey;
    kxCreateStageEffect* (*creator)();
  };
  static constexpr int32_t kRowCount = 17;
  // The game's factory table, in its row order.
  static const Row* GetRows();

  kxStageEffectFactoryMap() = default;
  ~kxStageEffectFactoryMap() override;
  kxStageEffectFactoryMap(const kxStageEffectFactoryMap&) = delete;
  kxStageEffectFactoryMap& operator=(const kxStageEffectFactoryMap&) = delete;

  // The game's rows.
  void RegisterAll() { RegisterRows(GetRows(), kRowCount); }
  // Every row with a creator, in order: its factory is created and stored
  // under the stage id of the key; an id already present keeps its first.
  void RegisterRows(const Row* rows, int32_t count);
  // The factory of the key's stage id creates its gimmick; nothing when
  // there is none.
  void CreateFor(const char* stageKey, zokxVector<kxStageGimmick*>* gimmicks, void* extra);
  // Deletes every factory.
  void Clear();
  int32_t GetCount() const { return static_cast<int32_t>(factories_.size()); }

 private:
  zokxMap<uint32_t, kxCreateStageEffect*> factories_;
};
