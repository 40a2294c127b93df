#pragma once
// Condition keys the fighter classes share with the common ones.

#include <cstdint>

#include "std/zokxvector.h"

// The enemy-distance keys for a distance: "EN_DIST_BELOW_t" when it is at
// most t and "EN_DIST_OVER_t" when it is at least t, for t = 50, 100, 150,
// 200 and 250 (both at an exact threshold), in that order.
void kxAppendCpuDistanceKeys(float distance, zokxVector<uint32_t>* keys);
