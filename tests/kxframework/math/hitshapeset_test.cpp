// Hit-shape sets: members by id and key, operations on one or all members,
// and the shape setters by id with their change tolerances.
#include <gtest/gtest.h>

#include "collisionmanagerfixture.h"
#include "math/kxhitshapeset.h"

namespace {

void ExpectVector(const zokxVector3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

class HitShapeSet : public ::testing::Test {
 protected:
  HitShapeSet() {
    boxes.SetMember(3, &box3);
    boxes.SetMember(1, &box1);
    boxes.SetKey(0xA1, 1);
    boxes.SetKey(0xB7, 7);  // a key whose id has no member
  }

  testsupport::ScopedCollisionManager collision;
  BVObb box1{nullptr, nullptr, nullptr};
  BVObb box3{nullptr, nullptr, nullptr};
  kxHitObbSet boxes;
};

TEST_F(HitShapeSet, MembersByIdAndByKey) {
  EXPECT_EQ(boxes.GetCount(), 2);
  EXPECT_EQ(boxes.Find(3), &box3);
  EXPECT_EQ(boxes.Find(2), nullptr);
  EXPECT_EQ(boxes.FindByKey(0xA1), &box1);
  EXPECT_TRUE(boxes.HasKey(0xB7));
  EXPECT_EQ(boxes.FindByKey(0xB7), nullptr) << "the key's id has no member";
  EXPECT_EQ(boxes.FindByKey(0xC0), nullptr);
  EXPECT_FALSE(boxes.HasKey(0xC0));
  kxHitSphereSet empty;
  EXPECT_FALSE(empty.IsAnyEnabled());
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(HitShapeSet, EnablingFollowsRegistration) {
  // Unregistered members cannot be enabled.
  boxes.EnableAll();
  EXPECT_FALSE(boxes.IsAnyEnabled());
  EXPECT_FALSE(boxes.IsEnabledById(1));

  box1.Register();
  box3.Register();
  EXPECT_TRUE(boxes.IsAnyEnabled());
  boxes.DisableAll();
  EXPECT_FALSE(boxes.IsAnyEnabled());
  boxes.EnableById(3);
  EXPECT_TRUE(boxes.IsEnabledById(3));
  EXPECT_FALSE(boxes.IsEnabledById(1));
  EXPECT_TRUE(boxes.IsAnyEnabled());
  boxes.DisableById(3);
  boxes.EnableById(9);  // absent: nothing
  EXPECT_FALSE(boxes.IsAnyEnabled());
  EXPECT_FALSE(boxes.IsEnabledById(9));
  box1.Unregister();
  box3.Unregister();
}

TEST_F(HitShapeSet, BoxSettersKeepTheChangeTolerances) {
  boxes.SetBox(1, zokxVector3(1, 2, 3), zokxVector3(1, 0, 0), zokxVector3(0, 1, 0), zokxVector3(0, 0, 1),
               zokxVector3(0.5f, 0.5f, 0.5f));
  box1.GetCachedAABB();  // clears the changed flag
  ASSERT_FALSE(box1.IsShapeChanged());

  struct Case {
    const char* name;
    void (*apply)(kxHitObbSet&);
    bool changed;
  };
  const Case cases[] = {
      {"centre moved by 0.0005", [](kxHitObbSet& s) { s.SetCenter(1, zokxVector3(1.0005f, 2.0005f, 3.0005f)); }, false},
      {"centre moved by 0.01", [](kxHitObbSet& s) { s.SetCenter(1, zokxVector3(1.01f, 2, 3)); }, true},
      {"same half extents", [](kxHitObbSet& s) { s.SetHalfExtents(1, 0.5f, 0.5f, 0.5f); }, false},
      {"half extent grown by 1e-4", [](kxHitObbSet& s) { s.SetHalfExtents(1, 0.5001f, 0.5f, 0.5f); }, true},
      {"axes within 0.001",
       [](kxHitObbSet& s) { s.SetAxes(1, zokxVector3(1, 0.0005f, 0), zokxVector3(0, 1, 0), zokxVector3(0, 0, 1)); },
       false},
      {"direction along x again",
       [](kxHitObbSet& s) {
         s.SetBoxFromDirection(1, zokxVector3(1, 2, 3), zokxVector3(4, 0, 0), zokxVector3(0.5f, 0.5f, 0.5f));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply(boxes);
    EXPECT_EQ(box1.IsShapeChanged(), c.changed);
    // Back to the start, flag cleared.
    boxes.SetBox(1, zokxVector3(1, 2, 3), zokxVector3(1, 0, 0), zokxVector3(0, 1, 0), zokxVector3(0, 0, 1),
                 zokxVector3(0.5f, 0.5f, 0.5f));
    box1.GetCachedAABB();
  }
}

TEST_F(HitShapeSet, BoxFromDirection) {
  struct Case {
    const char* name;
    zokxVector3 direction;
    zokxVector3 x, y, z;
  };
  const Case cases[] = {
      {"zero direction", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"tiny direction", {1e-4f, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"along +y", {0, 3, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {"along -x", {-2, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start from axes none of the cases keeps, so every case stores its own.
    boxes.SetAxes(3, zokxVector3(0, 0, 1), zokxVector3(1, 0, 0), zokxVector3(0, 1, 0));
    boxes.SetBoxFromDirection(3, zokxVector3(5, 6, 7), c.direction, zokxVector3(1, 2, 3));
    zokxVector3 x, y, z;
    boxes.GetAxes(3, x, y, z);
    ExpectVector(x, c.x.x, c.x.y, c.x.z);
    ExpectVector(y, c.y.x, c.y.y, c.y.z);
    ExpectVector(z, c.z.x, c.z.y, c.z.z);
    ExpectVector(boxes.GetCenter(3), 5, 6, 7);
    ExpectVector(boxes.GetHalfExtents(3), 1, 2, 3);
  }
  // Absent ids: setters do nothing, getters give zeros.
  boxes.SetBoxFromDirection(2, zokxVector3(5, 6, 7), zokxVector3(0, 1, 0), zokxVector3(1, 1, 1));
  zokxVector3 x(9, 9, 9), y(9, 9, 9), z(9, 9, 9);
  boxes.GetAxes(2, x, y, z);
  ExpectVector(x, 0, 0, 0);
  ExpectVector(z, 0, 0, 0);
  ExpectVector(boxes.GetHalfExtents(2), 0, 0, 0);
}

TEST_F(HitShapeSet, CapsuleAndSphereAccessById) {
  BVCapsule capsule(nullptr, nullptr, nullptr);
  kxHitCapsuleSet capsules;
  capsules.SetMember(4, &capsule);
  capsules.SetSegment(4, zokxVector3(0, 0, 0), zokxVector3(2, 4, 6), 0.75f);
  zokxVector3 a, b;
  capsules.GetSegment(4, a, b);
  ExpectVector(b, 2, 4, 6);
  ExpectVector(capsules.GetCenter(4), 1, 2, 3);
  EXPECT_FLOAT_EQ(capsules.GetRadius(4), 0.75f);
  EXPECT_FLOAT_EQ(capsules.GetRadius(5), 0.0f);
  capsules.GetSegment(5, a, b);
  ExpectVector(a, 0, 0, 0);
  ExpectVector(capsules.GetCenter(5), 0, 0, 0);

  BVSphere sphere(nullptr, nullptr, nullptr);
  kxHitSphereSet spheres;
  spheres.SetMember(0, &sphere);
  spheres.SetKey(77, 0);
  spheres.Set(0, zokxVector3(1, 1, 1), zokxVector3(0, 0, 2), 3.0f);
  sphere.GetCachedAABB();
  // The same values again still mark the sphere as changed.
  spheres.Set(0, zokxVector3(1, 1, 1), zokxVector3(0, 0, 2), 3.0f);
  EXPECT_TRUE(sphere.IsShapeChanged());
  EXPECT_EQ(spheres.FindByKey(77), &sphere);
  ExpectVector(spheres.GetMove(0), 0, 0, 2);
  EXPECT_FLOAT_EQ(spheres.GetRadius(0), 3.0f);
  ExpectVector(spheres.GetCenter(1), 0, 0, 0);
}

}  // namespace
