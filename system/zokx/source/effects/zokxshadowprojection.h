// What model drawing reads of the shadow projection: whether it is enabled,
// the scale of shadow-culling spheres, the switch that makes the shadow pass
// test every model's alpha, and the sphere test against the shadow volume
// (installed by the shadow-map pass; without one every sphere is inside).
#pragma once

#include <cstdint>

class zokxShadowProjection {
 public:
  using SphereTest = bool (*)(const float centre[3], float radius);

  static zokxShadowProjection& GetInstance();

  bool IsSphereInside(const float centre[3], float radius) const {
    return sphereTest == nullptr || sphereTest(centre, radius);
  }

  int32_t enabled = 0;
  float scale = 1.0f;
  int32_t alwaysTest = 0;
  SphereTest sphereTest = nullptr;
};
