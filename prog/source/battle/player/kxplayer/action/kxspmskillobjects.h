#pragma once
// The skill objects a special move's decorators act on: the live objects of
// one side, found by id or collected by name. A collection is ordered by the
// objects' set-up stamp, then by id, so that both machines of an online
// match pick the same objects whatever order the registry holds them in.
// An object asked to end (the decorators' "dead" mark) is no longer live.

#include <cstdint>

#include "std/zokxvector.h"

class kxGameObjectSkill;

// The hash the decorators compare skill names by.
uint32_t kxSkillNameKey(const char* name);
// The live skill object `id` of `side`; null when it is gone, of another
// side or marked dead.
kxGameObjectSkill* kxFindLiveSideSkill(int32_t side, int32_t id);
// Appends the live skill objects of `side` whose name key is one of
// `keys` (every name when `count` is 0), oldest set-up first.
void kxCollectLiveSideSkills(int32_t side, const uint32_t* keys, int32_t count, zokxVector<kxGameObjectSkill*>* out);
// The number of live skill objects of `side` named by `key`.
int32_t kxCountLiveSideSkills(int32_t side, uint32_t key);
// Marks the object dead: it ends at its next step.
void kxMarkSkillDead(kxGameObjectSkill* object);
