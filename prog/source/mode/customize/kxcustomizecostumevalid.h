#pragma once
// Whether a character may wear a costume or colour value: 0 always,
// another value when the save data records its customisation entry as
// obtained.

#include <cstdint>

bool CustomizeIsCostumeValid(int32_t charaId, int32_t value);
