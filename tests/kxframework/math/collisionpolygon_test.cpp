// Polygon collision meshes: grid set-up of the three builders, the cell
// lists, cell ranges and lookups, and sources the grid cannot be built from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "hitmodelfixture.h"
#include "math/kxcollisionpolygon.h"

namespace {

using testsupport::HitModelFixture;
using testsupport::HitTrianglePoints;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A flat triangle from (x0, 0, 0) to (x1, 0, 0) and (x0, 1, 0).
HitTrianglePoints Flat(float x0, float x1, float z = 0) { return {x0, 0, z, x1, 0, z, x0, 1, z}; }

void ExpectEmpty(const kxCollisionPolygon& mesh) {
  EXPECT_EQ(mesh.GetCellCountX() * mesh.GetCellCountY() * mesh.GetCellCountZ(), 0);
  EXPECT_EQ(mesh.GetTriangleCount(), 0);
  int32_t x0, y0, z0, x1, y1, z1;
  EXPECT_FALSE(mesh.GetCellRange({-1e6f, -1e6f, -1e6f}, {1e6f, 1e6f, 1e6f}, x0, y0, z0, x1, y1, z1));
  EXPECT_EQ(mesh.GetCellTriangleCount(0, 0, 0), 0);
}

TEST(CollisionPolygon, AdaptiveGridFollowsTheXExtent) {
  struct Row {
    const char* name;
    float x1;  // the source spans 0 .. x1 in x; the bounds add 1 on each side
    int nx, ny, nz;
  };
  const Row rows[] = {
      {"extent 400", 398, 2, 2, 2},
      {"extent 1000", 998, 3, 3, 3},
      {"extent 20000", 19998, 32, 32, 4},
      {"extent 3e38", 3e38f, 32, 32, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HitModelFixture source;
    source.AddModel({Flat(0, r.x1)});
    kxCollisionPolygon mesh;
    EXPECT_TRUE(mesh.BuildAdaptive(7, &source.list));
    EXPECT_EQ(mesh.GetCellCountX(), r.nx);
    EXPECT_EQ(mesh.GetCellCountY(), r.ny);
    EXPECT_EQ(mesh.GetCellCountZ(), r.nz);
    EXPECT_FLOAT_EQ(mesh.GetCellSize().x, (r.x1 + 2) / static_cast<float>(r.nx));
    EXPECT_FLOAT_EQ(mesh.GetCellSize().z, 2.0f / static_cast<float>(r.nz));
    EXPECT_EQ(mesh.GetId(), 7);
  }
}

TEST(CollisionPolygon, FixedCellSizeGrowsTheGridToWholeCells) {
  HitModelFixture source;
  source.AddModel({Flat(0, 1000)});
  kxCollisionPolygon mesh;
  ASSERT_TRUE(mesh.Build(3, &source.list));
  EXPECT_EQ(mesh.GetCellCountX(), 3);
  EXPECT_EQ(mesh.GetGridMin().x, -1.0f);
  EXPECT_EQ(mesh.GetGridMax().x, 1199.0f);
  EXPECT_EQ(mesh.GetCellSize().y, 400.0f);

  ASSERT_TRUE(mesh.BuildWithCellCounts(4, &source.list, 2, 1, 1));
  EXPECT_EQ(mesh.GetGridMax().x, 1001.0f);
  EXPECT_EQ(mesh.GetCellSize().x, 501.0f);
}

TEST(CollisionPolygon, TrianglesAreListedInEveryCellTheirBoxTouches) {
  HitModelFixture source;
  // Grid over -1 .. 1001 in x with three cells of 334: the first triangle
  // lies in cell 0, the second spans cells 0 and 1, the third lies in 2.
  source.AddModel({Flat(0, 100), Flat(300, 400)}, zokxMatrix44(), "floor", 5, 6);
  source.AddModel({Flat(900, 1000)});
  kxCollisionPolygon mesh;
  ASSERT_TRUE(mesh.BuildWithCellCounts(1, &source.list, 3, 1, 1));
  ASSERT_EQ(mesh.GetTriangleCount(), 3);
  EXPECT_EQ(mesh.GetCellTriangleCount(0, 0, 0), 2);
  EXPECT_EQ(mesh.GetCellTriangleCount(1, 0, 0), 1);
  EXPECT_EQ(mesh.GetCellTriangleCount(2, 0, 0), 1);
  EXPECT_EQ(mesh.GetCellTriangle(0, 0, 0, 0), mesh.GetTriangle(0));  // build order
  EXPECT_EQ(mesh.GetCellTriangle(0, 0, 0, 1), mesh.GetTriangle(1));
  EXPECT_EQ(mesh.GetCellTriangle(1, 0, 0, 0), mesh.GetTriangle(1));
  EXPECT_EQ(mesh.GetCellTriangle(2, 0, 0, 0), mesh.GetTriangle(2));
  EXPECT_EQ(mesh.GetCellTriangleCount(3, 0, 0), 0);
  EXPECT_EQ(mesh.GetCellTriangleCount(-1, 0, 0), 0);
  EXPECT_EQ(mesh.GetCellTriangleCount(0, 0, 1), 0);

  EXPECT_EQ(mesh.GetTriangle(-1), nullptr);
  EXPECT_EQ(mesh.GetTriangle(3), nullptr);
  const kxTriangle* tri = mesh.GetTriangle(1);
  EXPECT_EQ(tri->v1.x, 400.0f);
  EXPECT_EQ(tri->normal.z, 1.0f);
  EXPECT_EQ(tri->attribute[0], 0x20000005u);  // floor over the first value
  EXPECT_EQ(tri->attribute[1], 6u);
}

TEST(CollisionPolygon, TrianglesAndNormalsAreTakenIntoWorldSpace) {
  HitModelFixture source;
  zokxMatrix44 world;
  zokxMatrix44::RotationX(world, 3.14159265f * 0.5f);  // floor normal (0, 0, 1) turns to (0, -1, 0)
  world.SetTranslation(10, 20, 30);
  source.AddModel({{0, 0, 0, 1, 0, 0, 0, 1, 0}}, world);
  kxCollisionPolygon mesh;
  ASSERT_TRUE(mesh.BuildAdaptive(0, &source.list));
  const kxTriangle* tri = mesh.GetTriangle(0);
  EXPECT_NEAR(tri->v0.x, 10.0f, 1e-5f);
  EXPECT_NEAR(tri->v2.y, 20.0f, 1e-5f);
  EXPECT_NEAR(tri->v2.z, 31.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(tri->normal.y), 1.0f, 1e-5f);
  EXPECT_NEAR(tri->normal.z, 0.0f, 1e-5f);
  EXPECT_NEAR(mesh.GetGridMin().z, 29.0f, 1e-5f);
}

TEST(CollisionPolygon, CellRangesAreClampedIntoTheGrid) {
  HitModelFixture source;
  source.AddModel({Flat(0, 1000)});
  kxCollisionPolygon mesh;
  ASSERT_TRUE(mesh.Build(0, &source.list));  // 3 × 1 × 1 cells of 400 from (-1, -1, -1)
  struct Row {
    const char* name;
    zokxVector3 min, max;
    bool found;
    int x0, x1;
  };
  const Row rows[] = {
      {"inside one cell", {10, 0, 0}, {20, 0, 0}, true, 0, 0},
      {"across the min side", {-500, 0, 0}, {500, 0, 0}, true, 0, 1},
      {"just past the max", {1199.5f, 0, 0}, {1300, 0, 0}, false, 0, 0},
      {"ending on the grid's max", {1100, 0, 0}, {1199, 0, 0}, true, 2, 2},
      {"below the min", {-900, 0, 0}, {-500, 0, 0}, false, 0, 0},
      {"huge box", {-3e38f, -3e38f, -3e38f}, {3e38f, 3e38f, 3e38f}, true, 0, 2},
      {"NaN", {kNaN, 0, 0}, {10, 0, 0}, false, 0, 0},
      {"infinite", {0, 0, 0}, {kInf, 0, 0}, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t x0 = -7, y0, z0, x1 = -7, y1, z1;
    ASSERT_EQ(mesh.GetCellRange(r.min, r.max, x0, y0, z0, x1, y1, z1), r.found);
    if (!r.found) continue;
    EXPECT_EQ(x0, r.x0);
    EXPECT_EQ(x1, r.x1);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(z1, 0);
  }
}

TEST(CollisionPolygon, SourcesWithoutAUsableGridGiveTheEmptyMesh) {
  struct Row {
    const char* name;
    std::vector<HitTrianglePoints> triangles;
    float cell;          // BuildWithCellSize; 0: BuildAdaptive
    float scale = 1.0f;  // of the model's world matrix
  };
  const Row rows[] = {
      {"no triangles", {}, 0},
      {"no triangles, fixed cells", {}, 400},
      {"vertex beyond the float range in world space", {Flat(0, 3e38f)}, 0, 10.0f},
      {"extent beyond the float range", {Flat(-3e38f, 3e38f)}, 0},
      {"grid of more cells than the limit", {Flat(0, 1e6f, 0), Flat(0, 1, 1e6f)}, 1},
      {"cell size too small for the limit", {Flat(0, 10)}, 1e-45f},
      {"negative cell size", {Flat(0, 10)}, -400},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HitModelFixture source;
    zokxMatrix44 world;
    world.m[0][0] = r.scale;
    source.AddModel(r.triangles, world);
    kxCollisionPolygon mesh;
    const bool built = r.cell == 0 ? mesh.BuildAdaptive(2, &source.list)
                                   : mesh.BuildWithCellSize(2, &source.list, r.cell, r.cell, r.cell);
    EXPECT_FALSE(built);
    EXPECT_EQ(mesh.GetId(), 2);
    ExpectEmpty(mesh);
  }
  kxCollisionPolygon mesh;
  EXPECT_FALSE(mesh.Build(0, nullptr));
  EXPECT_FALSE(mesh.BuildWithCellCounts(0, nullptr, 1, 1, 1));
  ExpectEmpty(mesh);
}

TEST(CollisionPolygon, ANaNVertexLeavesItsTriangleOutOfEveryCell) {
  HitModelFixture source;
  source.AddModel({Flat(0, 100), {kNaN, 0, 0, 10, 0, 0, 0, 1, 0}, Flat(200, 300)});
  kxCollisionPolygon mesh;
  ASSERT_TRUE(mesh.BuildAdaptive(0, &source.list));
  ASSERT_EQ(mesh.GetTriangleCount(), 3);
  std::set<const kxTriangle*> listed;
  for (int x = 0; x < mesh.GetCellCountX(); ++x) {
    for (int y = 0; y < mesh.GetCellCountY(); ++y) {
      for (int z = 0; z < mesh.GetCellCountZ(); ++z) {
        for (int k = 0; k < mesh.GetCellTriangleCount(x, y, z); ++k) listed.insert(mesh.GetCellTriangle(x, y, z, k));
      }
    }
  }
  EXPECT_EQ(listed, (std::set<const kxTriangle*>{mesh.GetTriangle(0), mesh.GetTriangle(2)}));
  mesh.Clear();
  ExpectEmpty(mesh);
}

}  // namespace
