#include <gtest/gtest.h>

#include <map>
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

struct FakeMesh;
// The fake meshes by the polygon they built.
std::map<const kxCollisionPolygon*, const FakeMesh*> g_meshes;

// A stage part with a one-triangle mesh whose query returns fixed contact
// times (filtered by group word).
struct FakeMesh : kxStageCollisionBase {
  explicit FakeMesh(bool hasData = true) {
    if (!hasData) return;
    source.AddModel({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
    BuildAdaptive(-1, &source.list);
    g_meshes[GetPolygon()] = this;
  }
  ~FakeMesh() override { g_meshes.erase(GetPolygon()); }
  testsupport::HitModelFixture source;
  std::vector<float> times;
  int32_t group = 1;
};

float FakeQuery(kxSweepHitList* list, const kxSweepQuerySphere&, const zokxVector3&, const kxCollisionPolygon* polygon,
                const kxSweepGroupFilter& filter) {
  const FakeMesh* mesh = g_meshes.at(polygon);
  list->Clear();
  if ((filter.maskA & mesh->group) == 0) return -1.0f;
  int32_t n = 0;
  for (float t : mesh->times) {
    if (n == kxSweepHitList::kEntryCount) break;
    list->entries[n] = kxSweepHit{t, zokxVector3(), const_cast<FakeMesh*>(mesh), 0, n};
    ++n;
  }
  list->count = n < kxSweepHitList::kMaxCount ? n : kxSweepHitList::kMaxCount;
  return list->entries[0].time;
}

class SphereSweep : public ::testing::Test {
 protected:
  void SetUp() override { kxSetSweepMeshQuery(&FakeQuery); }
  void TearDown() override { kxSetSweepMeshQuery(nullptr); }
  static std::vector<float> Times(const kxSweepHitList& list) {
    std::vector<float> t;
    for (const kxSweepHit& h : list.entries) t.push_back(h.time);
    return t;
  }
  kxSweepSphere sphere = S({0, 0, 0}, {1, 0, 0}, 0.5f);
};

TEST_F(SphereSweep, NothingHitGivesEmptyList) {
  FakeMesh empty, noData(false), switchedOff;
  noData.times = {0.1f};
  switchedOff.times = {0.1f};
  switchedOff.enabled = 0;
  kxStageCollisionMeshList meshes{&empty, &noData, nullptr, &switchedOff};
  kxSweepHitList list;
  list.count = 5;
  EXPECT_FLOAT_EQ(SweepSphereThroughMeshes(&list, sphere, meshes), -1.0f);
  EXPECT_EQ(list.count, 0);
  for (const kxSweepHit& h : list.entries) EXPECT_EQ(h.id, -1);
}

TEST_F(SphereSweep, MergeKeepsNearestEightAndCapsCountAtSeven) {
  FakeMesh a, b, c;
  a.times = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
  b.times = {0.2f, 0.3f, 0.6f, 0.8f};
  c.times = {0.05f};
  kxStageCollisionMeshList meshes{&a, &b, &c};
  kxSweepHitList list;
  EXPECT_FLOAT_EQ(SweepSphereThroughMeshes(&list, sphere, meshes), 0.05f);
  EXPECT_EQ(list.count, 7);
  EXPECT_EQ(Times(list), (std::vector<float>{0.05f, 0.1f, 0.2f, 0.3f, 0.3f, 0.5f, 0.6f, 0.7f}));
  // Equal times: the earlier mesh's contact comes first.
  EXPECT_EQ(list.entries[3].object, &a);
  EXPECT_EQ(list.entries[4].object, &b);
}

TEST_F(SphereSweep, MaskSelectsMeshesByFirstGroupWord) {
  FakeMesh a, b;
  a.times = {0.4f};
  a.group = 0x10000;
  b.times = {0.2f};
  b.group = 0x1;
  kxStageCollisionMeshList meshes{&a, &b};
  kxSweepHitList list;
  EXPECT_FLOAT_EQ(SweepSphereThroughMeshesMasked(&list, sphere, meshes, 0x10000), 0.4f);
  EXPECT_EQ(list.count, 1);
  EXPECT_FLOAT_EQ(SweepSphereThroughMeshes(&list, sphere, meshes), 0.2f);
  EXPECT_EQ(list.count, 2);
}

TEST_F(SphereSweep, NoQueryInstalledFindsNothing) {
  kxSetSweepMeshQuery(nullptr);
  FakeMesh a;
  a.times = {0.1f};
  kxStageCollisionMeshList meshes{&a};
  kxSweepHitList list;
  EXPECT_FLOAT_EQ(SweepSphereThroughMeshes(&list, sphere, meshes), -1.0f);
}

}  // namespace
