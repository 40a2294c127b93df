// Shape-pair tests: the table of tests by shape kinds and what each test
// writes into the two contact records.
#include <gtest/gtest.h>

#include <vector>

#include "hitmodelfixture.h"
#include "kxstagecollisionbase.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncontact.h"
#include "math/kxcollisionpolygon.h"
#include "math/kxshapepairtests.h"

namespace {

void ExpectVec(const zokxVector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

class ShapePairs : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapePairTests(table); }
  float Run(Component& a, Component& b) { return FindShapePairTest(table, &a, &b, &ra, &rb); }
  kxShapePairTable table;
  kxCollisionContact ra, rb;
};

TEST_F(ShapePairs, TableHoldsFourteenEntriesAndUnknownPairsMiss) {
  EXPECT_EQ(table.size(), 14u);
  EXPECT_EQ(GetShapePairTest(table, kShapeSphere, kShapeCapsule), nullptr);
  BVPolygon polygon(nullptr, nullptr, nullptr);
  BVObb box(nullptr, nullptr, nullptr);
  BVCapsule capsule(nullptr, nullptr, nullptr);
  BVSphere sphere(nullptr, nullptr, nullptr);
  box.SetHalfExtents(1, 1, 1);
  capsule.SetSegment({0, 0, 0}, {0, 0, 1}, 1);
  ra.value = rb.value = 42.0f;
  EXPECT_EQ(Run(polygon, box), -1.0f);     // (1, 4): no entry
  EXPECT_EQ(Run(capsule, sphere), -1.0f);  // (5, 0): no entry
  EXPECT_EQ(Run(box, capsule), -1.0f);     // registered, never a contact
  EXPECT_EQ(Run(capsule, box), -1.0f);
  EXPECT_EQ(ra.value, 42.0f);  // records untouched
  EXPECT_EQ(rb.value, 42.0f);
}

TEST_F(ShapePairs, SpheresMeetOnTheirSurfaces) {
  BVSphere a(nullptr, nullptr, nullptr), b(nullptr, nullptr, nullptr);
  a.Set({0, 0, 0}, {0, 0, 0}, 1.0f);
  b.Set({1.5f, 0, 0}, {0, 0, 0}, 1.0f);
  EXPECT_EQ(Run(a, b), 0.0f);
  ExpectVec(ra.point, 1, 0, 0);
  ExpectVec(rb.point, 0.5f, 0, 0);
  ExpectVec(ra.normal, -1, 0, 0);
  ExpectVec(ra.otherNormal, 1, 0, 0);
  ExpectVec(rb.normal, 1, 0, 0);
  EXPECT_EQ(ra.distance, -1.0f);

  b.Set({0, 0, 0}, {0, 0, 0}, 1.0f);  // coincident centres
  EXPECT_EQ(Run(a, b), 0.0f);
  for (const zokxVector3* n : {&ra.normal, &ra.otherNormal, &rb.normal, &rb.otherNormal}) ExpectVec(*n, 1, 0, 0);

  b.Set({10, 0, 0}, {-4, 0, 0}, 1.0f);
  a.Set({0, 0, 0}, {4, 0, 0}, 1.0f);
  EXPECT_NEAR(Run(a, b), 1.0f, 1e-6f);  // touching at the end of the step
  EXPECT_NEAR(ra.value, 1.0f, 1e-6f);
}

TEST_F(ShapePairs, CapsulesUseTheClosestPointsOfTheirSegments) {
  struct Row {
    const char* name;
    zokxVector3 a0, b0, a1, b1;
    float result, distance;
    zokxVector3 point;
  };
  const Row rows[] = {
      {"two points", {0, 0, 0}, {0, 0, 0}, {1.5f, 0, 0}, {1.5f, 0, 0}, 0.0f, 2.25f, {0.75f, 0, 0}},
      {"parallel segments take the first one's start",
       {0, 0, 0},
       {0, 0, 4},
       {1, 0, -2},
       {1, 0, 2},
       0.0f,
       1.0f,
       {0.5f, 0, 0}},
      {"too far apart", {0, 0, 0}, {0, 0, 4}, {3, 0, 0}, {3, 0, 4}, -1.0f, -1.0f, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BVCapsule a(nullptr, nullptr, nullptr), b(nullptr, nullptr, nullptr);
    a.SetSegment(r.a0, r.b0, 1.0f);
    b.SetSegment(r.a1, r.b1, 1.0f);
    ra.distance = -1.0f;
    EXPECT_EQ(Run(a, b), r.result);
    if (r.result < 0.0f) continue;
    EXPECT_FLOAT_EQ(ra.distance, r.distance);
    EXPECT_FLOAT_EQ(rb.distance, r.distance);
    ExpectVec(ra.point, r.point.x, r.point.y, r.point.z);
    ExpectVec(ra.normal, -1, 0, 0);
    ExpectVec(rb.normal, 1, 0, 0);
  }
}

TEST_F(ShapePairs, BoxContactPointLeansTowardTheSmallerBox) {
  struct Row {
    const char* name;
    float heightA, heightB;  // half extents (1, 1, height); a flat box is empty
    float pointX;
  };
  const Row rows[] = {
      {"equal volumes: midway", 1, 1, 0.5f},
      {"both empty: midway", 0, 0, 0.5f},
      {"an empty box against a volume of 8: at the empty box", 0, 1, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BVObb a(nullptr, nullptr, nullptr), b(nullptr, nullptr, nullptr);
    a.SetHalfExtents(1, 1, r.heightA);
    b.SetHalfExtents(1, 1, r.heightB);
    b.SetCenter({1, 0, 0});
    EXPECT_EQ(Run(a, b), 0.0f);
    ExpectVec(ra.point, r.pointX, 0, 0);
    ExpectVec(rb.point, r.pointX, 0, 0);
  }
  BVObb a(nullptr, nullptr, nullptr), b(nullptr, nullptr, nullptr);
  a.SetHalfExtents(1, 1, 1);
  b.SetHalfExtents(1, 1, 1);
  b.SetCenter({2.5f, 0, 0});
  EXPECT_EQ(Run(a, b), -1.0f);
}

TEST_F(ShapePairs, CylindersWhoseHeightsOnlyTouchDoNotCollide) {
  BVCylinder a(nullptr, nullptr, nullptr), b(nullptr, nullptr, nullptr);
  for (BVCylinder* c : {&a, &b}) {
    c->SetRadius(1.0f);
    c->SetHeight(2.0f);
  }
  a.SetPosition({0, 0, 1});     // z 0 .. 2
  b.SetPosition({0.5f, 0, 3});  // z 2 .. 4
  EXPECT_EQ(Run(a, b), -1.0f);
  b.SetPosition({1, 0, 2.5f});  // z 1.5 .. 3.5
  EXPECT_EQ(Run(a, b), 0.0f);
  ExpectVec(ra.normal, -1, 0, 0);
  ExpectVec(rb.normal, 1, 0, 0);
  b.SetPosition({0, 0, 2.5f});  // straight above
  EXPECT_EQ(Run(a, b), 0.0f);
  ExpectVec(ra.normal, 0, 0, -1);
  ExpectVec(rb.normal, 0, 0, 1);
}

TEST_F(ShapePairs, PlaneContactsOnlyWithinTheStep) {
  BVPlane plane(nullptr, nullptr, nullptr);
  plane.SetFromPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  BVSphere sphere(nullptr, nullptr, nullptr);
  struct Row {
    const char* name;
    zokxVector3 centre, move;
    float want;
  };
  const Row rows[] = {
      {"reaching it half way", {0, 0, 5}, {0, 0, -8}, 0.5f},
      {"moving toward a distant plane", {0, 0, 50}, {0, 0, -8}, -1.0f},
      {"moving away", {0, 0, 5}, {0, 0, 8}, -1.0f},
      {"parallel", {0, 0, 5}, {8, 0, 0}, -1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    sphere.Set(r.centre, r.move, 1.0f);
    EXPECT_NEAR(Run(sphere, plane), r.want, 1e-6f);  // the mirrored entry
    if (r.want < 0.0f) continue;
    ExpectVec(ra.normal, 0, 0, 1);  // the sphere is pushed along the plane normal
    ExpectVec(rb.point, 0, 0, 0);
  }
}

TEST_F(ShapePairs, SphereIntoTheStageKeepsItsHits) {
  // Two parts of five walls each, facing the sphere moving along +x.
  testsupport::HitModelFixture first, second;
  std::vector<testsupport::HitTrianglePoints> w1, w2;
  for (int i = 0; i < 5; ++i) {
    const float x1 = 1.5f + 2.0f * static_cast<float>(i), x2 = 2.5f + 2.0f * static_cast<float>(i);
    w1.push_back({x1, -5, -5, x1, -5, 20, x1, 20, -5});
    w2.push_back({x2, -5, -5, x2, -5, 20, x2, 20, -5});
  }
  first.AddModel(w1, zokxMatrix44(), nullptr, 5, 6);
  second.AddModel(w2, zokxMatrix44(), nullptr, 5, 6);
  kxStageCollisionBase p1, p2;
  ASSERT_EQ(p1.BuildAdaptive(1, &first.list), 1);
  ASSERT_EQ(p2.BuildAdaptive(2, &second.list), 1);
  zokxVector<kxStageCollisionBase*> list;
  list = {&p1, &p2};
  BVStage stage(nullptr, nullptr, nullptr);
  BVSphere sphere(nullptr, nullptr, nullptr);
  EXPECT_EQ(Run(sphere, stage), -1.0f);  // no stage object list yet
  stage.SetStageCollision(&list);
  sphere.Set({0, 0, 0}, {12, 0, 0}, 0.5f);
  EXPECT_NEAR(Run(sphere, stage), 1.0f / 12.0f, 1e-6f);
  EXPECT_EQ(ra.hits.count, 8);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(ra.hits.entries[i].time, (1.0f + i) / 12.0f, 1e-5f) << i;
  EXPECT_EQ(ra.hits.entries[0].meshId, 1);
  EXPECT_EQ(ra.hits.entries[1].meshId, 2);
  ExpectVec(ra.normal, -1, 0, 0);  // the triangle's normal
  const kxTriangle* wall = p1.GetPolygon()->GetTriangle(0);
  EXPECT_EQ(ra.hits.entries[0].triangle, wall);
  EXPECT_EQ(ra.otherSubPart[0], wall->attribute[0]);
  EXPECT_EQ(ra.otherSubPart[1], 6u);
  EXPECT_EQ(rb.ownSubPart[0], wall->attribute[0]);
  ExpectVec(rb.otherNormal, -1, 0, 0);
  EXPECT_EQ(rb.hits.count, 0);  // the stage's record has no hits
  ExpectVec(ra.point, 1.5f, 0, 0);
}

}  // namespace
