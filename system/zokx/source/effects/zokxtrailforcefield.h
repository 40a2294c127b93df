#pragma once

#include <cstdint>

// A force field of a trail, as the trail's detach sees it: a field that
// follows a node freezes on the last matrix taken from it.
struct zokxTrailForceField {
  void Detach();

  const void* followedNode = nullptr;
  int32_t frozen = 0;
  float keptMatrix[16] = {};
};
