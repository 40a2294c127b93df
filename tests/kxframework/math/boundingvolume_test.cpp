// Bounding volumes: their enclosing spheres and boxes, the setters'
// tolerances and change marks, the capsule overlap and the class registry.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "hitmodelfixture.h"
#include "kxstagecollisionbase.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisionpolygon.h"

namespace {

constexpr float kMax = 3.4028235e+38f;

void ExpectVec(const zokxVector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

TEST(BoundingVolume, BoundsOfEachShape) {
  struct Row {
    const char* name;
    std::function<std::unique_ptr<Component>()> make;
    zokxVector3 centre;
    float radius;
    zokxVector3 min, max;
  };
  const Row rows[] = {
      {"capsule with both ends at the origin",
       [] {
         auto c = std::make_unique<BVCapsule>(nullptr, nullptr, nullptr);
         c->SetSegment({0, 0, 0}, {0, 0, 0}, 1);
         return c;
       },
       {0, 0, 0},
       1,
       {-1, -1, -1},
       {1, 1, 1}},
      {"capsule along x",
       [] {
         auto c = std::make_unique<BVCapsule>(nullptr, nullptr, nullptr);
         c->SetSegment({0, 0, 0}, {4, 0, 0}, 0.5f);
         return c;
       },
       {2, 0, 0},
       2.5f,
       {-0.5f, -0.5f, -0.5f},
       {4.5f, 0.5f, 0.5f}},
      {"sphere ignores its move",
       [] {
         auto s = std::make_unique<BVSphere>(nullptr, nullptr, nullptr);
         s->Set({1, 2, 3}, {1000, 0, 0}, 2);
         return s;
       },
       {1, 2, 3},
       2,
       {-1, 0, 1},
       {3, 4, 5}},
      {"plane covers all of space",
       [] {
         auto p = std::make_unique<BVPlane>(nullptr, nullptr, nullptr);
         p->SetFromPoints({0, 0, 5}, {1, 0, 5}, {0, 1, 5});
         return p;
       },
       {0, 0, 0},
       kMax,
       {-kMax, -kMax, -kMax},
       {kMax, kMax, kMax}},
      {"cylinder of height 2 and radius 1",
       [] {
         auto c = std::make_unique<BVCylinder>(nullptr, nullptr, nullptr);
         c->SetRadius(1);
         c->SetHeight(2);
         c->SetPosition({5, 0, 1});
         return c;
       },
       {5, 0, 1},
       std::sqrt(5.0f),
       {4, -1, 0},
       {6, 1, 2}},
      {"box turned 90 degrees about z",
       [] {
         auto b = std::make_unique<BVObb>(nullptr, nullptr, nullptr);
         b->SetCenter({1, 1, 1});
         b->SetAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
         b->SetHalfExtents(2, 1, 0.5f);
         return b;
       },
       {1, 1, 1},
       std::sqrt(5.25f),
       {0, -1, 0.5f},
       {2, 3, 1.5f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::unique_ptr<Component> c = r.make();
    kxSphere sphere;
    c->GetBoundingSphere(sphere);
    ExpectVec(sphere.centre, r.centre.x, r.centre.y, r.centre.z);
    EXPECT_FLOAT_EQ(sphere.radius, r.radius);
    EXPECT_TRUE(c->IsShapeChanged());
    const kxAabb& box = c->GetCachedAABB();
    ExpectVec(box.min, r.min.x, r.min.y, r.min.z);
    ExpectVec(box.max, r.max.x, r.max.y, r.max.z);
    EXPECT_FALSE(c->IsShapeChanged());
  }
}

TEST(BoundingVolume, BoxSettersStoreOnlyRealChanges) {
  BVObb box(nullptr, nullptr, nullptr);
  box.GetCachedAABB();  // clears the mark
  box.SetHalfExtents(1, 2, 3);
  EXPECT_EQ(box.GetObb().volume, 48.0f);
  EXPECT_TRUE(box.IsShapeChanged());
  box.GetCachedAABB();
  box.SetHalfExtents(1, 2, 3);
  EXPECT_FALSE(box.IsShapeChanged());
  box.SetHalfExtentsVector({1, 2, 3});
  EXPECT_FALSE(box.IsShapeChanged());
  box.SetHalfExtentsVectorNear({1.0005f, 2, 3});
  EXPECT_FALSE(box.IsShapeChanged());
  box.SetHalfExtentsVectorNear({1.5f, 2, 3});
  EXPECT_EQ(box.GetObb().volume, 72.0f);
  box.GetCachedAABB();

  struct Row {
    const char* name;
    float dx;
    bool stored;
  };
  const Row rows[] = {{"0.0005 is within the tolerance", 0.0005f, false}, {"0.002 is stored", 0.002f, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BVObb b(nullptr, nullptr, nullptr);
    b.GetCachedAABB();
    b.SetCenter({r.dx, 0, 0});
    EXPECT_EQ(b.GetCenter().x, r.stored ? r.dx : 0.0f);
    EXPECT_EQ(b.IsShapeChanged(), r.stored);
    b.GetCachedAABB();
    b.SetAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1 + r.dx});
    EXPECT_EQ(b.IsShapeChanged(), r.stored);
  }
}

TEST(BoundingVolume, CapsuleAndCylinderSetters) {
  BVCapsule capsule(nullptr, nullptr, nullptr);
  capsule.SetSegment({0, 0, 0}, {0, 0, 2}, 1);
  capsule.GetCachedAABB();
  capsule.SetSegment({0.0005f, 0, 0}, {0, 0, 2}, 1);
  EXPECT_FALSE(capsule.IsShapeChanged());
  capsule.SetSegment({0, 0, 0}, {0, 0, 2}, 1.5f);
  EXPECT_TRUE(capsule.IsShapeChanged());
  EXPECT_EQ(capsule.GetLength(), 2.0f);
  EXPECT_EQ(capsule.GetCenter().z, 1.0f);

  BVCylinder cylinder(nullptr, nullptr, nullptr);
  cylinder.SetHeight(2);
  cylinder.SetPosition({0, 0, 10});
  cylinder.SetHeight(6);  // the ends stay until the next SetPosition
  EXPECT_EQ(cylinder.GetCylinder().end.z, 11.0f);
  EXPECT_EQ(cylinder.GetCylinder().length, 2.0f);
  cylinder.SetPosition({0, 0, 10});
  EXPECT_EQ(cylinder.GetCylinder().end.z, 13.0f);
  EXPECT_EQ(cylinder.GetCylinder().length, 6.0f);
  EXPECT_EQ(cylinder.GetCylinder().centre.z, 10.0f);
  cylinder.GetCachedAABB();
  cylinder.SetRadius(0);  // unchanged
  cylinder.SetPosition({0, 0, 10.0005f});
  EXPECT_FALSE(cylinder.IsShapeChanged());
}

TEST(BoundingVolume, CapsuleOverlapUsesTheClosestPointsOfTheSegments) {
  struct Row {
    const char* name;
    zokxVector3 a0, b0;
    float r0;
    zokxVector3 a1, b1;
    float r1;
    bool overlaps;
  };
  const Row rows[] = {
      {"parallel, 2 apart, radii 1 and 1 touch", {0, 0, 0}, {4, 0, 0}, 1, {0, 2, 0}, {4, 2, 0}, 1, true},
      {"parallel, 2.1 apart", {0, 0, 0}, {4, 0, 0}, 1, {0, 2.1f, 0}, {4, 2.1f, 0}, 1, false},
      {"crossing", {-1, 0, 0}, {1, 0, 0}, 0.1f, {0, -1, 1}, {0, 1, 1}, 0.5f, false},
      {"crossing within the radii", {-1, 0, 0}, {1, 0, 0}, 0.5f, {0, -1, 1}, {0, 1, 1}, 0.5f, true},
      {"end beyond the other's end", {0, 0, 0}, {1, 0, 0}, 0.5f, {2.9f, 0, 0}, {5, 0, 0}, 1.5f, true},
      {"two points", {0, 0, 0}, {0, 0, 0}, 1, {0, 0, 2.5f}, {0, 0, 2.5f}, 1, false},
      {"point against a segment", {2, 1, 0}, {2, 1, 0}, 0.5f, {0, 0, 0}, {4, 0, 0}, 0.5f, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BVCapsule a(nullptr, nullptr, nullptr), b(nullptr, nullptr, nullptr);
    a.SetSegment(r.a0, r.b0, r.r0);
    b.SetSegment(r.a1, r.b1, r.r1);
    EXPECT_EQ(a.Overlaps(b), r.overlaps);
    EXPECT_EQ(b.Overlaps(a), r.overlaps);
  }
}

TEST(BoundingVolume, ShapesWithoutGeometryLeaveTheOutValues) {
  BVPolygon polygon(nullptr, nullptr, nullptr);
  BVStage stage(nullptr, nullptr, nullptr);
  for (Component* c : {static_cast<Component*>(&polygon), static_cast<Component*>(&stage)}) {
    kxSphere sphere({7, 7, 7}, 7);
    kxAabb box;
    box.min = {7, 7, 7};
    c->GetBoundingSphere(sphere);
    c->GetAABB(box);
    EXPECT_EQ(sphere.radius, 7.0f);
    EXPECT_EQ(box.min.x, 7.0f);
  }
}

TEST(BoundingVolume, StageBoundsAreTheUnionOfThePartMeshes) {
  testsupport::HitModelFixture near, far;
  near.AddModel({{0, 0, 0, 10, 0, 0, 0, 10, 0}});
  far.AddModel({{100, 100, 5, 110, 100, 5, 100, 110, 5}});
  kxStageCollisionBase a, b, unbuilt, hidden;
  ASSERT_EQ(a.Build(1, &near.list), 1);
  ASSERT_EQ(b.Build(2, &far.list), 1);
  b.enabled = 0;  // disabled parts still count
  ASSERT_EQ(hidden.Build(3, &far.list), 1);
  hidden.state = 0;  // a part that hands out no mesh is skipped
  zokxVector<kxStageCollisionBase*> list;
  list = {&a, nullptr, &unbuilt, &b, &hidden};

  BVStage stage(nullptr, nullptr, nullptr);
  stage.SetStageCollision(&list);
  const kxAabb& box = stage.GetCachedAABB();
  ExpectVec(box.min, -1, -1, -1);
  ExpectVec(box.max, b.GetPolygon()->GetGridMax().x, b.GetPolygon()->GetGridMax().y, b.GetPolygon()->GetGridMax().z);
  kxSphere sphere;
  stage.GetBoundingSphere(sphere);
  ExpectVec(sphere.centre, box.centre.x, box.centre.y, box.centre.z);
  EXPECT_FLOAT_EQ(sphere.radius, box.halfExtents.Length());

  BVPolygon polygon(nullptr, nullptr, nullptr);
  polygon.SetPolygon(a.GetPolygon());
  const kxAabb& own = polygon.GetCachedAABB();
  ExpectVec(own.max, a.GetPolygon()->GetGridMax().x, a.GetPolygon()->GetGridMax().y, a.GetPolygon()->GetGridMax().z);

  zokxVector<kxStageCollisionBase*> empty;
  empty = {&unbuilt};
  stage.SetStageCollision(&empty);
  EXPECT_EQ(stage.GetCachedAABB().min.x, kMax);
  EXPECT_EQ(stage.GetCachedAABB().max.x, -kMax);
}

TEST(BoundingVolume, EveryShapeIsAComponentInTheRegistry) {
  BVSphere sphere(nullptr, nullptr, nullptr);
  BVPolygon polygon(nullptr, nullptr, nullptr);
  BVStage stage(nullptr, nullptr, nullptr);
  BVPlane plane(nullptr, nullptr, nullptr);
  BVObb obb(nullptr, nullptr, nullptr);
  BVCapsule capsule(nullptr, nullptr, nullptr);
  BVCylinder cylinder(nullptr, nullptr, nullptr);
  const Component* shapes[] = {&sphere, &polygon, &stage, &plane, &obb, &capsule, &cylinder};
  const char* names[] = {"BVSphere", "BVPolygon", "BVStage", "BVPlane", "BVObb", "BVCapsule", "BVCylinder"};
  for (int kind = 0; kind < 7; ++kind) {
    SCOPED_TRACE(names[kind]);
    EXPECT_EQ(shapes[kind]->GetShapeKind(), kind);
    EXPECT_STREQ(shapes[kind]->GetTypeInfo()->name, names[kind]);
    EXPECT_EQ(shapes[kind]->GetTypeInfo()->parent, &Component::s_typeInfo);
  }
}

}  // namespace
