// Collision routines: sphere sweeps against spheres, capsules, planes,
// triangles and meshes, the mesh hit list and the view tests.
#include <gtest/gtest.h>

#include <vector>

#include "hitmodelfixture.h"
#include "math/kxcollisiongeometry.h"
#include "math/kxcollisionpolygon.h"
#include "model/zokxhitmodel.h"

namespace {

using testsupport::HitTrianglePoints;

// A wall in the plane x = k facing -x, wide enough to hold the test spheres.
HitTrianglePoints WallAt(float k) { return {k, -5, -5, k, -5, 20, k, 20, -5}; }
// A floor in the plane z = h facing +z.
HitTrianglePoints FloorAt(float h) { return {-5, -5, h, 20, -5, h, -5, 20, h}; }

kxTriangle MakeTriangle(const HitTrianglePoints& p, const zokxVector3& normal) {
  kxTriangle t;
  t.v0 = {p[0], p[1], p[2]};
  t.v1 = {p[3], p[4], p[5]};
  t.v2 = {p[6], p[7], p[8]};
  t.normal = normal;
  t.attribute[0] = 1;
  return t;
}

TEST(CollisionGeometry, SphereAndCapsuleSweeps) {
  const kxSphere unit({0, 0, 0}, 1.0f);
  const zokxVector3 still(0, 0, 0);
  // Two spheres of radius 1 whose centres are 2 apart touch at the start.
  EXPECT_EQ(kxSphere::SweepSphere(unit, {5, 0, 0}, kxSphere({2, 0, 0}, 1.0f), still), 0.0f);
  EXPECT_NEAR(kxSphere::SweepSphere(unit, {4, 0, 0}, kxSphere({4, 0, 0}, 1.0f), still), 0.5f, 1e-6f);
  EXPECT_EQ(kxSphere::SweepSphere(unit, {-4, 0, 0}, kxSphere({4, 0, 0}, 1.0f), still), -1.0f);

  // A capsule standing on z from 0 to 10, radius 1.
  kxCapsule capsule;
  capsule.b = {0, 0, 10};
  capsule.radius = 1.0f;
  struct Row {
    const char* name;
    zokxVector3 centre, move;
    float want;
  };
  const Row rows[] = {
      {"entering the side", {5, 0, 5}, {-10, 0, 0}, 0.3f},
      {"passing beyond the top end", {5, 0, 20}, {-10, 0, 0}, -1.0f},
      {"passing below the bottom end", {5, 0, -3}, {-10, 0, 0}, -1.0f},
      // Within reach of the axis from 0.3 on, but beside the segment only
      // from 0.5 on: the later of the two.
      {"coming down over the top end", {5, 0, 15}, {-10, 0, -10}, 0.5f},
      {"moving away", {5, 0, 5}, {10, 0, 0}, -1.0f},
      {"missing sideways", {5, 5, 5}, {-10, 0, 0}, -1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(kxSphere(r.centre, 1.0f).SweepCapsule(r.move, capsule, still), r.want, 1e-5f);
  }
  kxCapsule point;  // a zero-length axis
  point.radius = 1.0f;
  EXPECT_EQ(kxSphere({5, 0, 0}, 1.0f).SweepCapsule({-10, 0, 0}, point, still), -1.0f);
}

TEST(CollisionGeometry, PlaneSweep) {
  kxPlane floor;
  floor.SetFromPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});  // z = 0 facing +z
  struct Row {
    const char* name;
    zokxVector3 centre, move;
    float want;
    zokxVector3 point;
  };
  const Row rows[] = {
      {"touching at the start", {3, 0, 1}, {0, 0, 5}, 0.0f, {3, 0, 1}},
      {"falling onto it", {0, 0, 5}, {0, 0, -8}, 0.5f, {0, 0, 0}},
      {"parallel above it", {0, 0, 5}, {10, 0, 0}, -1.0f, {}},
      {"rising away", {0, 0, 5}, {0, 0, 1}, -1.0f, {}},
      {"far below, rising: beyond the move", {0, 0, -41}, {0, 0, 10}, 4.0f, {0, 0, -2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    zokxVector3 p(9, 9, 9);
    EXPECT_NEAR(SweepSpherePlane(p, kxSphere(r.centre, 1.0f), r.move, floor), r.want, 1e-5f);
    if (r.want >= 0.0f) {
      EXPECT_NEAR(p.x, r.point.x, 1e-5f);
      EXPECT_NEAR(p.z, r.point.z, 1e-5f);
    }
  }
}

TEST(CollisionGeometry, TriangleSweepIsOneSided) {
  const kxTriangle floor = MakeTriangle(FloorAt(0.0f), {0, 0, 1});
  struct Row {
    const char* name;
    zokxVector3 centre, move;
    float want;
  };
  const Row rows[] = {
      {"falling onto the face", {0, 0, 3}, {0, 0, -4}, 0.5f},
      {"moving along the normal, away from the front", {0, 0, 3}, {0, 0, 4}, -1.0f},
      {"rising into the back", {0, 0, -3}, {0, 0, 4}, -1.0f},
      {"starting across the plane beside the triangle", {30, 30, 0.5f}, {0, 0, -4}, -1.0f},
      {"overlapping at the start", {0, 0, 0.5f}, {0, 0, -4}, 0.0f},
      {"falling past the triangle's edge", {30, 30, 3}, {0, 0, -4}, -1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    zokxVector3 p;
    EXPECT_NEAR(SweepSphereTriangle(p, kxSphere(r.centre, 1.0f), r.move, floor), r.want, 1e-5f);
  }
}

class MeshSweep : public ::testing::Test {
 protected:
  const kxCollisionPolygon* Build(const std::vector<HitTrianglePoints>& triangles, int32_t id = 7) {
    source.AddModel(triangles, zokxMatrix44(), nullptr, 1, 0);
    mesh.BuildAdaptive(id, &source.list);
    return &mesh;
  }
  testsupport::HitModelFixture source;
  kxCollisionPolygon mesh;
};

TEST_F(MeshSweep, NineHitsKeepTheEightEarliestAndCountSeven) {
  // Walls reached at 0.9, 0.8, ... 0.1 (listed latest first).
  std::vector<HitTrianglePoints> walls;
  for (int i = 9; i >= 1; --i) walls.push_back(WallAt(static_cast<float>(i) + 0.5f));
  Build(walls);
  kxCollisionHitList list;
  const float t = SweepSphereMesh(&list, kxSphere({0, 0, 0}, 0.5f), {10, 0, 0}, &mesh);
  EXPECT_NEAR(t, 0.1f, 1e-5f);
  EXPECT_EQ(list.count, 7);
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(list.entries[i].time, 0.1f * static_cast<float>(i + 1), 1e-5f) << i;
    EXPECT_EQ(list.entries[i].meshId, 7);
    EXPECT_NE(list.entries[i].triangle, nullptr);
  }
}

TEST_F(MeshSweep, HitsAtTimeZeroAreOrderedByDistanceToTheStart) {
  Build({FloorAt(-0.8f), FloorAt(-0.5f)});
  kxCollisionHitList list;
  EXPECT_EQ(SweepSphereMesh(&list, kxSphere({0, 0, 0}, 1.0f), {0, 0, -1}, &mesh), 0.0f);
  ASSERT_EQ(list.count, 2);
  EXPECT_FLOAT_EQ(list.entries[0].point.z, -0.5f);
  EXPECT_FLOAT_EQ(list.entries[1].point.z, -0.8f);
}

TEST_F(MeshSweep, FilterAndMissingMesh) {
  Build({WallAt(2.5f)});
  kxCollisionHitList list;
  const kxTriangleFilter other(2, 0);
  EXPECT_EQ(SweepSphereMesh(&list, kxSphere({0, 0, 0}, 0.5f), {10, 0, 0}, &mesh, &other), -1.0f);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(SweepSphereMesh(&list, kxSphere({0, 0, 0}, 0.5f), {10, 0, 0}, nullptr), -1.0f);
  EXPECT_TRUE(IntersectCapsuleMesh(
      [] {
        kxCapsule c;
        c.b = {10, 0, 0};
        c.radius = 0.5f;
        return c;
      }(),
      &mesh));
}

TEST(CollisionGeometry, HitModelSweepWorksInModelSpace) {
  testsupport::HitModelFixture source;
  zokxMatrix44 placed;
  placed.SetTranslation(10, 0, 0);
  source.AddModel({FloorAt(0.0f)}, placed, nullptr, 1, 0);
  zokxHitModel* hidden = source.AddModel({FloorAt(2.0f)}, placed, nullptr, 1, 0);
  hidden->enabled = 0;
  kxCollisionHitList list;
  struct Row {
    const char* name;
    zokxVector3 centre, move;
    float want;
  };
  const Row rows[] = {
      {"falling onto the placed floor", {10, 0, 3}, {0, 0, -4}, 0.5f},
      {"reaching it only at the end of the move", {10, 0, 3}, {0, 0, -2}, -1.0f},
      {"beside the placed floor", {40, 0, 3}, {0, 0, -4}, -1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(SweepSphereHitModels(&list, kxSphere(r.centre, 1.0f), r.move, &source.list), r.want, 1e-5f);
    if (r.want < 0.0f) continue;
    EXPECT_EQ(list.count, 1);
    EXPECT_FLOAT_EQ(list.entries[0].point.x, 10.0f);  // back in world space
    EXPECT_FLOAT_EQ(list.entries[0].point.z, 0.0f);
    EXPECT_EQ(list.entries[0].triangle, nullptr);
  }
}

TEST(CollisionGeometry, BoxesSegmentsAndView) {
  kxObb box;
  box.hx = box.hy = box.hz = 1.0f;
  zokxVector3 q;
  EXPECT_EQ(IntersectObbSphere(q, kxSphere({2.5f, 0, 0}, 1.0f), box), -1.0f);
  EXPECT_EQ(IntersectObbSphere(q, kxSphere({1.5f, 0.5f, 0}, 1.0f), box), 0.0f);
  EXPECT_FLOAT_EQ(q.x, 1.0f);
  EXPECT_FLOAT_EQ(q.y, 0.5f);
  EXPECT_TRUE(box.ContainsPoint({1, -1, 1}));
  EXPECT_FALSE(box.ContainsPoint({1.01f, 0, 0}));
  EXPECT_TRUE(IntersectObbSegment(box, {3, 0, 0}, {1, 0, 0}, 2.5f));
  EXPECT_FALSE(IntersectObbSegment(box, {3, 3, 0}, {1, 0, 0}, 2.5f));

  kxPlane floor;
  floor.SetFromPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  zokxVector3 x;
  EXPECT_EQ(IntersectSegmentPlane(&x, {0, 0, -1}, {0, 0, 3}, floor), 1);
  EXPECT_FLOAT_EQ(x.z, 0.0f);
  EXPECT_EQ(IntersectSegmentPlane(nullptr, {0, 0, 3}, {0, 0, -1}, floor), -1);  // against the normal
  EXPECT_EQ(IntersectSegmentPlane(nullptr, {0, 0, 1}, {0, 0, 3}, floor), -1);   // beyond the end

  // The identity as clip matrix: the view is the cube -1 .. 1.
  const zokxMatrix44 clip;
  kxAabb inside, across;
  inside.min = {-0.5f, -0.5f, -0.5f};
  inside.max = {0.5f, 0.5f, 0.5f};
  across.min = {-0.5f, -0.5f, -0.5f};
  across.max = {0.5f, 1.5f, 0.5f};
  EXPECT_TRUE(IsAabbInView(clip, inside));
  EXPECT_FALSE(IsAabbInView(clip, across));

  kxCylinder a, b;
  a.Set({0, 0, 0}, {0, 0, 2});
  b.Set({5, 0, 0}, {5, 0, 2});
  a.radius = b.radius = 1.0f;
  EXPECT_FLOAT_EQ(a.Distance(b), 3.0f);
  b.Set({0, 0, 3}, {0, 0, 5});
  EXPECT_FLOAT_EQ(a.Distance(b), 1.0f);
}

}  // namespace
