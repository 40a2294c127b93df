#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cmn/kxspheresweep.h"
#include "hitmodelfixture.h"
#include "math/kxcollisionpolygon.h"
#include "math/kxshapes.h"

namespace {

kxSweepSphere S(zokxVector3 centre, zokxVector3 motion, float radius = 1.0f) { return {motion, centre, radius}; }

TEST(SphereContactTime, Cases) {
  struct Case {
    const char* label;
    kxSweepSphere a, b;
    float time;
  } cases[] = {
      {"overlapping whatever the motion", S({0, 0, 0}, {5, 0, 0}), S({1.5f, 0, 0}, {-3, 2, 0}), 0.0f},
      {"touching at the start", S({0, 0, 0}, {-1, 0, 0}), S({2, 0, 0}, {0, 0, 0}), 0.0f},
      {"moving apart", S({0, 0, 0}, {-1, 0, 0}), S({4, 0, 0}, {1, 0, 0}), -1.0f},
      {"closing at 4 per step from 4 apart", S({0, 0, 0}, {2, 0, 0}), S({4, 0, 0}, {-2, 0, 0}), 0.5f},
      {"same motion", S({0, 0, 0}, {3, 0, 0}), S({4, 0, 0}, {3, 0, 0}), -1.0f},
      {"too slow to meet", S({0, 0, 0}, {1, 0, 0}), S({5, 0, 0}, {0, 0, 0}), -1.0f},
      {"passing wide", S({0, 0, 0}, {10, 0, 0}), S({5, 3, 0}, {0, 0, 0}), -1.0f},
      {"reaching at the end of the step", S({0, 0, 0}, {2, 0, 0}), S({4, 0, 0}, {0, 0, 0}), 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SphereContactTime(c.a, c.b), c.time, 1e-6f) << c.label;
  }
}

TEST(Segment, LengthAndCentre) {
  kxSegment s;
  s.Set({1, 2, 3}, {4, 6, 3});
  EXPECT_FLOAT_EQ(s.length, 5.0f);
  EXPECT_FLOAT_EQ(s.centre.x, 2.5f);
  EXPECT_FLOAT_EQ(s.centre.y, 4.0f);
  EXPECT_FLOAT_EQ(s.end.y, 6.0f);
}

// A stage part whose mesh holds one wall facing -x per given time: the
// test sphere (radius 0.5 at the origin, moving 10 along x) reaches the wall
// at that fraction of its move.
struct WallMesh : kxStageCollisionBase {
  explicit WallMesh(std::vector<float> times, uint32_t group = 1, int32_t id = 0) {
    std::vector<testsupport::HitTrianglePoints> walls;
    for (float t : times) {
      const float x = 10.0f * t + 0.5f;
      walls.push_back({x, -5, -5, x, -5, 20, x, 20, -5});
    }
    if (walls.empty()) return;
    source.AddModel(walls, zokxMatrix44(), nullptr, group, 0);
    BuildAdaptive(id, &source.list);
  }
  testsupport::HitModelFixture source;
};

class SphereSweep : public ::testing::Test {
 protected:
  static std::vector<float> Times(const kxCollisionHitList& list) {
    std::vector<float> t;
    for (const kxCollisionHitPoint& h : list.entries) t.push_back(std::round(h.time * 1000.0f) / 1000.0f);
    return t;
  }
  kxSweepSphere sphere = S({0, 0, 0}, {10, 0, 0}, 0.5f);
};

TEST_F(SphereSweep, NothingHitGivesEmptyList) {
  WallMesh behind({-0.5f}), noData({}), switchedOff({0.1f});
  switchedOff.enabled = 0;
  kxStageCollisionMeshList meshes{&behind, &noData, nullptr, &switchedOff};
  kxCollisionHitList list;
  list.count = 5;
  EXPECT_FLOAT_EQ(SweepSphereThroughMeshes(&list, sphere, meshes), -1.0f);
  EXPECT_EQ(list.count, 0);
  for (const kxCollisionHitPoint& h : list.entries) EXPECT_EQ(h.meshId, -1);
}

TEST_F(SphereSweep, MergeKeepsNearestEightAndCapsCountAtSeven) {
  WallMesh a({0.1f, 0.3f, 0.5f, 0.7f, 0.9f}, 1, 1), b({0.2f, 0.3f, 0.6f, 0.8f}, 1, 2), c({0.05f}, 1, 3);
  kxStageCollisionMeshList meshes{&a, &b, &c};
  kxCollisionHitList list;
  EXPECT_NEAR(SweepSphereThroughMeshes(&list, sphere, meshes), 0.05f, 1e-5f);
  EXPECT_EQ(list.count, 7);
  EXPECT_EQ(Times(list), (std::vector<float>{0.05f, 0.1f, 0.2f, 0.3f, 0.3f, 0.5f, 0.6f, 0.7f}));
  // Equal times: the earlier mesh's contact comes first.
  EXPECT_EQ(list.entries[3].meshId, 1);
  EXPECT_EQ(list.entries[4].meshId, 2);
}

TEST_F(SphereSweep, MaskSelectsMeshesByFirstGroupWord) {
  WallMesh a({0.4f}, 0x10000), b({0.2f}, 0x1);
  kxStageCollisionMeshList meshes{&a, &b};
  kxCollisionHitList list;
  EXPECT_NEAR(SweepSphereThroughMeshesMasked(&list, sphere, meshes, 0x10000), 0.4f, 1e-5f);
  EXPECT_EQ(list.count, 1);
  EXPECT_NEAR(SweepSphereThroughMeshes(&list, sphere, meshes), 0.2f, 1e-5f);
  EXPECT_EQ(list.count, 2);
}

}  // namespace
