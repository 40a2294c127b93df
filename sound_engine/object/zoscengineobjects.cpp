#include "object/zoscengineobjects.h"

#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zoscplayer.h"

namespace {

struct EngineSharedObjects {
  const zoscPlayerDesc* record = nullptr;
  zoscPlayer* player = nullptr;
  uint32_t generation = 0;
  const zoscObject* playerList = nullptr;
  zoscEffectFactory* config = nullptr;
  uint32_t configGeneration = 0;
};

EngineSharedObjects& SharedObjects() {
  static EngineSharedObjects shared;
  return shared;
}

}  // namespace

void zoscSetDefaultPlayerRecord(const zoscPlayerDesc* record) {
  EngineSharedObjects& shared = SharedObjects();
  shared.record = record;
  shared.player = nullptr;
}

const zoscPlayerDesc* zoscGetDefaultPlayerRecord() { return SharedObjects().record; }

zoscPlayer* zoscGetDefaultPlayer() {
  EngineSharedObjects& shared = SharedObjects();
  const uint32_t generation = zoscGetGeneration();
  const zoscObject* list = zoscEngine().lists[kZoscListPlayers];
  if (list == nullptr) return nullptr;
  // A player of an earlier run (or of object lists started again) went
  // with those objects.
  if (shared.player != nullptr && shared.generation == generation && shared.playerList == list) return shared.player;
  zoscPlayer* made = nullptr;
  if (zoscMakePlayer(shared.record, &made) != kZoscOk) return nullptr;
  shared.player = made;
  shared.generation = generation;
  shared.playerList = list;
  return made;
}

void zoscSetConfigObject(zoscEffectFactory* config) {
  EngineSharedObjects& shared = SharedObjects();
  shared.config = config;
  shared.configGeneration = zoscGetGeneration();
}

zoscEffectFactory* zoscGetConfigObject() {
  const EngineSharedObjects& shared = SharedObjects();
  return shared.configGeneration == zoscGetGeneration() ? shared.config : nullptr;
}
