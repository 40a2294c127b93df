#include "hitmodelfixture.h"

#include <cstring>

namespace testsupport {

zokxHitModel* HitModelFixture::AddModel(const std::vector<HitTrianglePoints>& triangles, const zokxMatrix44& world,
                                        const char* name, uint32_t first, uint32_t second) {
  Model& m = models_.emplace_back();
  m.triangles.resize(triangles.size());
  for (size_t i = 0; i < triangles.size(); ++i) {
    std::memset(&m.triangles[i], 0, sizeof m.triangles[i]);
    zokxModelHitTriangle::Build(&m.triangles[i], triangles[i].data(), first, second);
  }
  m.group.triangleCount = static_cast<uint32_t>(triangles.size());
  m.group.triangles = m.triangles.empty() ? nullptr : m.triangles.data();
  m.data.partCount = 1;
  m.data.parts = &m.group;
  m.hit.data = &m.data;
  m.hit.chunkName = name;
  m.hit.SetMatrix(world);
  m.hit.Register(&list);
  return &m.hit;
}

}  // namespace testsupport
