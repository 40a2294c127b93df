// Model-hit triangles, hit models and their lists, and the segment-sphere
// test the spring dynamics use.
#include <gtest/gtest.h>

#include <cstring>

#include "math/zokxmatrix.h"
#include "math/zokxsegmentsphere.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkmodelhit.h"
#include "model/zokxhitmodel.h"

namespace {

TEST(ModelHitTriangle, BuildClassifiesBySlopeAndKeepsTheLow29BitsOfTheFirstValue) {
  struct Row {
    const char* name;
    float points[9];
    uint32_t first;
    uint32_t word0;
    float normal[3];
  };
  const Row rows[] = {
      {"floor", {0, 0, 0, 1, 0, 0, 0, 1, 0}, 5, 0x20000005u, {0, 0, 1}},
      {"ceiling", {0, 0, 0, 0, 1, 0, 1, 0, 0}, 5, 0x80000005u, {0, 0, -1}},
      {"wall", {0, 0, 0, 1, 0, 0, 0, 0, 1}, 5, 0x40000005u, {0, -1, 0}},
      {"45 degrees down is a wall", {0, 0, 0, 0, 1, 1, 1, 0, 0}, 0, 0x40000000u, {0, 0.70710677f, -0.70710677f}},
      {"degenerate: zero normal, wall", {2, 2, 2, 3, 3, 3, 4, 4, 4}, 0, 0x40000000u, {0, 0, 0}},
      {"first value cut to 29 bits", {0, 0, 0, 1, 0, 0, 0, 1, 0}, 0xFFFFFFFFu, 0x3FFFFFFFu, {0, 0, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    zokxModelHitTriangle tri;
    std::memset(&tri, 0, sizeof tri);
    zokxModelHitTriangle::Build(&tri, r.points, r.first, 9);
    EXPECT_EQ(tri.attribute, r.word0);
    EXPECT_EQ(tri.attribute2, 9);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(tri.normal[i], r.normal[i], 1e-6f);
    EXPECT_EQ(tri.normal[3], 1.0f);
    EXPECT_EQ(tri.v2[3], 1.0f);
    const float expectedPlane = -(r.normal[0] * r.points[0] + r.normal[1] * r.points[1] + r.normal[2] * r.points[2]);
    EXPECT_NEAR(tri.planeDistance, expectedPlane, 1e-6f);
  }
  // Edges run A->B, B->C, C->A with unit directions and w = 1.
  zokxModelHitTriangle tri;
  std::memset(&tri, 0, sizeof tri);
  const float points[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
  zokxModelHitTriangle::Build(&tri, points, 0, 0);
  EXPECT_EQ(tri.edgeLength[0], 2.0f);
  EXPECT_NEAR(tri.edgeLength[1], 2.8284271f, 1e-6f);
  EXPECT_EQ(tri.edge0[0], 1.0f);
  EXPECT_EQ(tri.edge2[3], 1.0f);
  EXPECT_EQ(tri.maximum[1], 2.0f);
}

TEST(SegmentSphere, CodesAndContacts) {
  struct Row {
    const char* name;
    zokxVector3 start, end;
    uint8_t code;
    zokxVector3 contact;
  };
  const Row rows[] = {
      {"enters and ends inside", {3, 0, 0}, {0, 0, 0}, 2, {1, 0, 0}},
      {"passes through", {3, 0, 0}, {-3, 0, 0}, 3, {1, 0, 0}},
      {"starts inside", {0.5f, 0, 0}, {-3, 0, 0}, 1, {-1, 0, 0}},
      {"misses", {3, 2, 0}, {-3, 2, 0}, 0, {0, 0, 0}},
      {"sphere behind the start", {3, 0, 0}, {6, 0, 0}, 0, {0, 0, 0}},
      {"zero length outside", {3, 0, 0}, {3, 0, 0}, 0, {0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    zokxVector3 contact(7, 7, 7);
    EXPECT_EQ(IntersectSegmentSphere(zokxVector3(0, 0, 0), 1.0f, r.start, r.end, contact), r.code);
    EXPECT_NEAR(contact.x, r.contact.x, 1e-6f);
    EXPECT_NEAR(contact.y, r.contact.y, 1e-6f);
    EXPECT_NEAR(contact.z, r.contact.z, 1e-6f);
  }
}

TEST(HitModel, RegistrationOrderRemovalAndTheInverseMatrix) {
  kxHitModelList list;
  zokxHitModel a, b, absent;
  EXPECT_EQ(a.enabled, 0);
  EXPECT_EQ(a.usesTransform, 1);
  EXPECT_EQ(a.Register(&list), 1u);
  EXPECT_EQ(b.Register(&list), 2u);
  EXPECT_EQ(a.Register(&list), 3u);  // listed twice
  EXPECT_EQ(a.enabled, 1);
  list.Remove(&absent);
  EXPECT_EQ(list.size(), 3u);
  a.Unregister();  // the first of its two nodes goes
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.front(), &b);
  EXPECT_EQ(list.back(), &a);
  EXPECT_EQ(a.owner, &list);  // owner and enabled stay
  EXPECT_EQ(a.enabled, 1);

  zokxMatrix44 m;
  m.SetTranslation(1, 2, 3);
  a.SetMatrix(m);
  EXPECT_EQ(a.world.GetTranslation().y, 2.0f);
  EXPECT_EQ(a.worldToModel.GetTranslation().y, -2.0f);
}

struct CountedObject : zokxStlAllocator {
  explicit CountedObject(int* d) : deleted(d) {}
  ~CountedObject() override { ++*deleted; }
  int* deleted;
};

TEST(HitModel, ClumpHitListsDeleteTheirObjectsAndNeverTheHitModels) {
  int deleted = 0;
  zokxHitModel hit;
  {
    zokxClumpHitLists lists;
    hit.Register(&lists.hitModels);
    lists.owned.push_back(ZOKX_NEW CountedObject(&deleted));
    lists.owned.push_back(ZOKX_NEW CountedObject(&deleted));
  }
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(hit.enabled, 1);  // untouched
}

}  // namespace
