// Hit models built in memory for the collision tests: each model gets one
// group of model-hit triangles prepared as the model-hit chunk loader
// prepares them, a world matrix, and is registered in the fixture's list.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "math/zokxmatrix.h"
#include "model/zokxchunkmodelhit.h"
#include "model/zokxhitmodel.h"

namespace testsupport {

using HitTrianglePoints = std::array<float, 9>;  // vertices A, B, C as x, y, z

class HitModelFixture {
 public:
  HitModelFixture() = default;
  HitModelFixture(const HitModelFixture&) = delete;
  HitModelFixture& operator=(const HitModelFixture&) = delete;

  // Appends a model with these triangles (attribute values first and
  // second) to the list.
  zokxHitModel* AddModel(const std::vector<HitTrianglePoints>& triangles, const zokxMatrix44& world = zokxMatrix44(),
                         const char* name = nullptr, uint32_t first = 0, uint32_t second = 0);

  kxHitModelList list;

 private:
  struct Model {
    std::vector<zokxModelHitTriangle> triangles;
    zokxModelHitGroup group{};
    zokxModelHitData data{};
    zokxHitModel hit;
  };
  std::deque<Model> models_;  // stable addresses for the list
};

}  // namespace testsupport
