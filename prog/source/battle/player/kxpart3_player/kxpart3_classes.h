#pragma once
// The class registry nodes of the fighter, Stand and action classes of this
// folder, in the order of their units. Many of them are reached only
// through the class registry (a fighter's data names them), and a unit that
// nothing refers to by symbol would be left out of a program linked from
// the game library, its registration with it: the game library asks every
// program that links it to keep this table (and so every unit it names).

#include <cstdint>

class kxTypeInfo;

extern "C" const kxTypeInfo* const kxPart3ClassTable[];
extern const int32_t kxPart3ClassCount;
