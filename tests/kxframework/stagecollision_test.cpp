// Stage collision parts and the collision debug names.
#include <gtest/gtest.h>

#include <vector>

#include "hitmodelfixture.h"
#include "kxcollisiondebugnames.h"
#include "kxstagebaseclump.h"
#include "kxstagecollisionbase.h"
#include "math/kxcollisionpolygon.h"

namespace {

using testsupport::HitModelFixture;

TEST(StageCollisionPart, BuildsChooseTheGridAndNameThePart) {
  HitModelFixture source;
  source.AddModel({{0, 0, 0, 1000, 0, 0, 0, 1, 0}}, zokxMatrix44(), nullptr);
  source.AddModel({{0, 0, 0, 1, 0, 0, 0, 1, 0}}, zokxMatrix44(), "stg_floor");
  struct Row {
    const char* name;
    int nx, ny, nz;
    bool defaultCells;
    int wantX, wantY, wantZ;
  };
  const Row rows[] = {
      {"given counts", 4, 5, 2, false, 4, 5, 2},
      {"a zero count builds adaptively", 4, 0, 2, false, 3, 3, 3},
      {"a negative count builds adaptively", -1, 5, 5, false, 3, 3, 3},
      {"default cells of 400", 0, 0, 0, true, 3, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    kxStageCollisionBase part;
    const int32_t result =
        r.defaultCells ? part.Build(-1, &source.list) : part.BuildWithCells(-1, &source.list, r.nx, r.ny, r.nz);
    EXPECT_EQ(result, 1);
    const kxCollisionPolygon* mesh = part.GetPolygon();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetCellCountX(), r.wantX);
    EXPECT_EQ(mesh->GetCellCountY(), r.wantY);
    EXPECT_EQ(mesh->GetCellCountZ(), r.wantZ);
    EXPECT_EQ(mesh->GetTriangleCount(), 2);
    EXPECT_EQ(mesh->GetId(), -1);
    EXPECT_EQ(part.GetName(), "stg_floor");  // the first model that has a name
  }
}

TEST(StageCollisionPart, EmptySourcesFailAndReleaseHidesTheMesh) {
  HitModelFixture none;
  kxStageCollisionBase part;
  EXPECT_EQ(part.BuildAdaptive(0, nullptr), 0);
  EXPECT_EQ(part.Build(0, &none.list), 0);
  EXPECT_EQ(part.GetPolygon(), nullptr);
  EXPECT_EQ(part.GetName(), "");

  HitModelFixture source;
  source.AddModel({{0, 0, 0, 1, 0, 0, 0, 1, 0}}, zokxMatrix44(), "rock");
  ASSERT_EQ(part.BuildAdaptive(0, &source.list), 1);
  EXPECT_EQ(part.Build(0, &none.list), 0);  // a failed build keeps the mesh and the name
  EXPECT_NE(part.GetPolygon(), nullptr);
  EXPECT_EQ(part.GetName(), "rock");
  part.state = 2;
  EXPECT_EQ(part.GetPolygon(), nullptr);  // handed out only in state 1
  part.Release();
  EXPECT_EQ(part.state, 1);
  EXPECT_EQ(part.GetPolygon(), nullptr);
}

TEST(StageCollisionPart, ClumpBuildsPlaceTheClumpAgainOnItsNextUpdate) {
  kxStageBaseClump clump;
  clump.matrixSet = 1;
  kxStageCollisionBase part;
  // A clump without hit models has nothing to build from.
  EXPECT_EQ(part.BuildFromClumpAdaptive(-1, &clump), 0);
  EXPECT_EQ(clump.matrixSet, 0);
  EXPECT_EQ(part.BuildFromClumpDefault(-1, nullptr), 0);
}

TEST(CollisionDebugNames, GroupNamesRunInTheirFixedOrder) {
  struct Row {
    const char* name;
    std::vector<int> groups;
    const char* text;
  };
  const Row rows[] = {
      {"push then attack", {27, 18}, "Gimmick Push  Gimmick Attack"},
      {"attack runs into damage", {34, 30}, "Gimmick AttackGimmick Damage"},
      {"empty", {}, ""},
      {"unnamed groups", {3, 6, 7, 11, 12, 15, 16, 17, 21, 26, 35, 100, 127}, ""},
      {"players", {20, 0, 13, 9, 4, 8}, "Proj[1P]  PlDmg[1P]  World  PlAtk[1P]  PlBod[1P]  StdDmg[2P]  "},
      {"attack named once", {27, 28, 29}, "Gimmick Attack"},
      {"damage before the standing groups", {19, 31}, "Gimmick DamageStdDmg[1P]  "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    kxCollisionGroupSet set;
    for (int g : r.groups) set.Set(g);
    EXPECT_EQ(kxCollisionGroupNames(set), r.text);
  }
  EXPECT_EQ(kxCollisionGroupBit(10), "PlAtk[2P]  ");
  EXPECT_EQ(kxCollisionGroupBit(2), "Proj[3P]  ");
  EXPECT_EQ(kxCollisionGroupBit(33), "Gimmick Damage");
}

TEST(CollisionDebugNames, OwnerKinds) {
  const char* names[] = {"None", "Player", "Projectile", "World", "Gimmick", "Unknown"};
  for (int kind = 0; kind <= 5; ++kind) EXPECT_STREQ(kxCollisionOwnerKindName(kind), names[kind]);
  EXPECT_STREQ(kxCollisionOwnerKindName(-1), "Unknown");
}

}  // namespace
