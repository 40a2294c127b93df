#pragma once
// Sizing parameters of the collision manager, handed over by the framework
// root at its initialisation.

#include <cstdint>

struct kxCollisionManagerParam {
  int32_t slotCount = 1024;
  int32_t broadPhaseKind = 0;  // 0: no broad phase
  int32_t broadPhaseCapacity = 0;
};
