#include "battle/player/kxplayer/action/kxspmskillobjects.h"

#include <algorithm>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "zokxhash.h"

namespace {

bool IsLive(const kxGameObjectSkill* o, int32_t side) {
  return o != nullptr && o->side == side && o->endRequested == 0;
}

}  // namespace

uint32_t kxSkillNameKey(const char* name) { return NameCrc32String(name); }

kxGameObjectSkill* kxFindLiveSideSkill(int32_t side, int32_t id) {
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (objects == nullptr || id < 0) return nullptr;
  kxGameObjectSkill* o = objects->FindSkill(static_cast<uint32_t>(id));
  return IsLive(o, side) ? o : nullptr;
}

void kxCollectLiveSideSkills(int32_t side, const uint32_t* keys, int32_t count, zokxVector<kxGameObjectSkill*>* out) {
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (objects == nullptr || out == nullptr) return;
  const size_t first = out->size();
  for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next()) {
    if (!IsLive(o, side)) continue;
    bool named = count <= 0;
    const uint32_t key = count > 0 ? kxSkillNameKey(o->name) : 0;
    for (int32_t i = 0; i < count && !named; ++i) named = keys[i] == key;
    if (named) out->push_back(o);
  }
  std::stable_sort(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(),
                   [](const kxGameObjectSkill* a, const kxGameObjectSkill* b) {
                     if (a->creationStamp != b->creationStamp) return a->creationStamp < b->creationStamp;
                     return a->objectId < b->objectId;
                   });
}

int32_t kxCountLiveSideSkills(int32_t side, uint32_t key) {
  zokxVector<kxGameObjectSkill*> list;
  kxCollectLiveSideSkills(side, &key, 1, &list);
  return static_cast<int32_t>(list.size());
}

void kxMarkSkillDead(kxGameObjectSkill* object) {
  if (object != nullptr) object->RequestEnd();
}
