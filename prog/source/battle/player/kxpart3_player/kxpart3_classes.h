#pragma once
// The class registry nodes of the group-3 fighter, Stand and action classes
// of this tree, in the order of their units. Most of them no fighter makes
// yet, and a unit that nothing refers to would be left out of a program
// linked from the game library, its registration with it: the game library
// asks every program that links it to keep this table (and so every unit
// it names).

#include <cstdint>

class kxTypeInfo;

extern "C" const kxTypeInfo* const kxPart3ClassTable[];
extern const int32_t kxPart3ClassCount;
