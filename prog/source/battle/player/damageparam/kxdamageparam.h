#pragma once
// Free accessors over the damage tables. (The fighter tables fill this file
// out with the tables themselves.)

#include <cstdint>

// The row number of a damage-parameter name, -1 when unknown or without
// the table.
int16_t GetDamageParamIndex(const char* name);
