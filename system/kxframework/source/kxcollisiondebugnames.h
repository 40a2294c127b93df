#pragma once
// Debug text for collision groups and owner kinds, printed when a skill
// volume meets the world.

#include <cstdint>

#include "math/kxcollisioncomponent.h"
#include "std/zokxstring.h"

// The names of the set's groups the game uses, in a fixed order, run
// together ("Gimmick Attack" and "Gimmick Damage" carry no trailing spaces).
zokxString kxCollisionGroupNames(const kxCollisionGroupSet& set);
// The names of the set that holds only `group`.
zokxString kxCollisionGroupBit(int32_t group);
// "None", "Player", "Projectile", "World", "Gimmick", else "Unknown".
const char* kxCollisionOwnerKindName(int32_t kind);
