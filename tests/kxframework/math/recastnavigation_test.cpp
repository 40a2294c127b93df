// Navigation: coordinate conversions, the tile cache's helpers, loading the
// two kinds of navigation data (and refusing damaged ones), temporary
// obstacles, polygon flags, off-mesh connections, debug drawing and the
// navigation library's allocator.
#include <gtest/gtest.h>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "math/kxrecastnavigation.h"
#include "math/zokxdebugdraw.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"
#include "navdatabuilder.h"

namespace {

using testsupport::BuildNavFloor;
using testsupport::NavData;
using testsupport::NavFloorOptions;
using testsupport::NavOffMeshLink;

void ExpectVector(const zokxVector3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

TEST(NavCoordinates, GameAndNavigationSpaces) {
  ExpectVector(kxRecastNavigation::GameToNav(zokxVector3(100, 200, 300)), 1, 3, -2);
  ExpectVector(kxRecastNavigation::NavToGame(zokxVector3(1, 3, -2)), 100, 200, 300);
  float x = 100, y = 200, z = 300;
  kxRecastNavigation::GameToNav(x, y, z);
  ExpectVector(zokxVector3(x, y, z), 1, 3, -2);
  ExpectVector(kxRecastNavigation::GameToNav(zokxVector3(100, 200, 300), 0), 100, 300, -200);
  ExpectVector(kxRecastNavigation::GameToNav(zokxVector3(100, 200, 300), 1), 1, 3, -2);
  ExpectVector(kxRecastNavigation::NavToGame(zokxVector3(1, 3, -2), 0), 1, 2, 3);
  ExpectVector(kxRecastNavigation::NavToGame(zokxVector3(1, 3, -2), 1), 100, 200, 300);
  EXPECT_FLOAT_EQ(kxRecastNavigation::GameToNavScale(250.0f), 2.5f);
  EXPECT_FLOAT_EQ(kxRecastNavigation::NavToGameScale(2.5f), 250.0f);
}

TEST(NavTileCacheHelpers, LinearAllocatorKeepsItsHighWaterMark) {
  kxNavLinearAllocator a;
  ASSERT_EQ(a.GetCapacity(), 32000u);
  auto* first = static_cast<uint8_t*>(a.alloc(1000));
  auto* second = static_cast<uint8_t*>(a.alloc(500));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first + 1000);
  a.free(first);  // nothing comes back before reset
  EXPECT_EQ(a.GetTop(), 1500u);
  a.reset();
  EXPECT_EQ(a.GetHighWaterMark(), 1500u);
  EXPECT_EQ(a.GetTop(), 0u);
  EXPECT_EQ(a.alloc(200), first);
  a.reset();
  EXPECT_EQ(a.GetHighWaterMark(), 1500u) << "a lower top keeps the mark";
  EXPECT_NE(a.alloc(32000), nullptr);
  EXPECT_EQ(a.alloc(1), nullptr) << "full";
  a.reset();
  EXPECT_EQ(a.alloc(32001), nullptr);
  EXPECT_EQ(a.GetHighWaterMark(), 32000u);
}

TEST(NavTileCacheHelpers, PassThroughCompressorCopiesWhatFits) {
  kxNavPassThroughCompressor c;
  EXPECT_EQ(c.maxCompressedSize(123), 123);
  const unsigned char in[4] = {1, 2, 3, 4};
  unsigned char out[4] = {};
  int size = 0;
  EXPECT_TRUE(dtStatusSucceed(c.compress(in, 4, out, 4, &size)));
  EXPECT_EQ(size, 4);
  EXPECT_EQ(std::memcmp(in, out, 4), 0);
  std::memset(out, 0, sizeof out);
  EXPECT_TRUE(dtStatusSucceed(c.decompress(in, 3, out, 4, &size)));
  EXPECT_EQ(size, 3);
  EXPECT_EQ(out[2], 3);
  // More than the output holds, or a negative size: refused, nothing written.
  std::memset(out, 0, sizeof out);
  EXPECT_TRUE(dtStatusFailed(c.decompress(in, 4, out, 3, &size)));
  EXPECT_TRUE(dtStatusFailed(c.decompress(in, -1, out, 4, &size)));
  EXPECT_EQ(out[0], 0);
}

// The navigation point of a game position on the floor, and back.
float NearestDistance(const dtNavMesh* mesh, const float* point) {
  dtNavMeshQuery query;
  if (dtStatusFailed(query.init(mesh, 256))) return -1.0f;
  dtQueryFilter filter;
  const float extents[3] = {4.0f, 2.0f, 4.0f};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query.findNearestPoly(point, extents, &filter, &ref, nearest)) || ref == 0) return -1.0f;
  const float dx = nearest[0] - point[0], dz = nearest[2] - point[2];
  return std::sqrt(dx * dx + dz * dz);
}

int TileCount(const dtNavMesh* mesh) {
  int n = 0;
  for (int i = 0; mesh != nullptr && i < mesh->getMaxTiles(); ++i) n += mesh->getTile(i)->header != nullptr ? 1 : 0;
  return n;
}

// Two off-mesh links inside tile (0, 0), area 5, user ids 11 and 12.
NavFloorOptions LinkedFloor() {
  NavFloorOptions o;
  NavOffMeshLink a;
  a.start[0] = 2.0f, a.start[1] = 0.0f, a.start[2] = 2.0f;
  a.end[0] = 6.0f, a.end[1] = 0.0f, a.end[2] = 2.0f;
  a.flags = 1, a.area = 5, a.userId = 11;
  NavOffMeshLink b = a;
  b.start[2] = b.end[2] = 6.0f;
  b.flags = 2, b.userId = 12;
  o.offMeshLinks = {a, b};
  return o;
}

class Navigation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    solo_ = new NavData(BuildNavFloor(1));
    linked_ = new NavData(BuildNavFloor(1, LinkedFloor()));
    cached_ = new NavData(BuildNavFloor(2));
  }
  static void TearDownTestSuite() {
    delete solo_;
    delete linked_;
    delete cached_;
  }
  void SetUp() override {
    ASSERT_FALSE(solo_->bytes.empty());
    ASSERT_FALSE(linked_->bytes.empty());
    ASSERT_FALSE(cached_->bytes.empty());
  }

  static bool Load(kxRecastNavigation& nav, const std::vector<uint8_t>& bytes) {
    return nav.Load(bytes.data(), bytes.size());
  }

  static NavData* solo_;
  static NavData* linked_;
  static NavData* cached_;
};

NavData* Navigation::solo_ = nullptr;
NavData* Navigation::linked_ = nullptr;
NavData* Navigation::cached_ = nullptr;

TEST_F(Navigation, BothKindsLoadAndReplaceEachOther) {
  kxRecastNavigation nav;
  EXPECT_EQ(nav.GetNavMesh(), nullptr);
  const float centre[3] = {4.8f, 0.0f, 4.8f};
  for (const NavData* data : {solo_, cached_, solo_}) {
    ASSERT_TRUE(Load(nav, data->bytes));
    EXPECT_EQ(TileCount(nav.GetNavMesh()), 4);
    EXPECT_NEAR(NearestDistance(nav.GetNavMesh(), centre), 0.0f, 1e-3f);
  }
  EXPECT_EQ(nav.GetHeader().kind, 1u);
  EXPECT_EQ(nav.GetNavMesh(), nav.GetSoloMesh().GetNavMesh());
  EXPECT_EQ(nav.GetTempObstacleMesh().GetNavMesh(), nullptr) << "released when the plain mesh replaced it";
  nav.Release();
  EXPECT_EQ(nav.GetNavMesh(), nullptr);
}

// A copy of the data with one 32-bit field overwritten.
std::vector<uint8_t> Patched(const std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  std::vector<uint8_t> out = bytes;
  std::memcpy(out.data() + offset, &value, sizeof value);
  return out;
}

// A copy with one byte overwritten.
std::vector<uint8_t> PatchedByte(const std::vector<uint8_t>& bytes, size_t offset, uint8_t value) {
  std::vector<uint8_t> out = bytes;
  out[offset] = value;
  return out;
}

// Where the first polygon and the first detail mesh of the Detour tile data
// at `tile` lie.
struct TileSections {
  size_t firstPolygon;
  size_t firstDetailMesh;
};
TileSections FindTileSections(const std::vector<uint8_t>& bytes, size_t tile) {
  dtMeshHeader h;
  std::memcpy(&h, bytes.data() + tile, sizeof h);
  auto align4 = [](size_t n) { return (n + 3) & ~static_cast<size_t>(3); };
  const size_t polys = tile + align4(sizeof(dtMeshHeader)) + align4(12 * static_cast<size_t>(h.vertCount));
  return {polys, polys + align4(sizeof(dtPoly) * static_cast<size_t>(h.polyCount)) +
                     align4(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount))};
}

// A copy whose first polygon's detail triangles mark none of their edges as
// part of the polygon's outline.
std::vector<uint8_t> NoOutlineEdges(const std::vector<uint8_t>& bytes, size_t tile) {
  std::vector<uint8_t> out = bytes;
  dtMeshHeader h;
  std::memcpy(&h, bytes.data() + tile, sizeof h);
  auto align4 = [](size_t n) { return (n + 3) & ~static_cast<size_t>(3); };
  const size_t detailMeshes = FindTileSections(bytes, tile).firstDetailMesh;
  const size_t tris = detailMeshes + align4(sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount)) +
                      align4(12 * static_cast<size_t>(h.detailVertCount));
  dtPolyDetail d;
  std::memcpy(&d, bytes.data() + detailMeshes, sizeof d);
  for (uint32_t t = 0; t < d.triCount; ++t) out[tris + (d.triBase + t) * 4 + 3] = 0;
  return out;
}

// A copy whose first off-mesh connection polygon has `count` vertices (a
// copy unchanged when no tile holds a connection).
std::vector<uint8_t> ConnectionVertexCount(const NavData& data, uint8_t count) {
  std::vector<uint8_t> out = data.bytes;
  for (size_t record : data.meshTileRecords) {
    const size_t tile = record + 8;
    dtMeshHeader h;
    std::memcpy(&h, out.data() + tile, sizeof h);
    if (h.offMeshConCount == 0) continue;
    const size_t poly = FindTileSections(out, tile).firstPolygon + sizeof(dtPoly) * static_cast<size_t>(h.offMeshBase);
    out[poly + offsetof(dtPoly, vertCount)] = count;
    return out;
  }
  return out;
}

// A copy whose first compressed tile's first cell (x 0, y 0) is connected
// towards -x, out of its layer. The grids follow the header uncompressed:
// heights, areas, connections.
std::vector<uint8_t> ConnectionOutOfTheLayer(const NavData& data) {
  std::vector<uint8_t> out = data.bytes;
  const size_t tile = data.compressedTileRecords[0] + 8;
  dtTileCacheLayerHeader h;
  std::memcpy(&h, out.data() + tile, sizeof h);
  const size_t grids = tile + ((sizeof h + 3) & ~static_cast<size_t>(3));
  out[grids + 2 * static_cast<size_t>(h.width) * h.height] |= 1;
  return out;
}

TEST_F(Navigation, DamagedDataFailsAndLeavesNoMesh) {
  const size_t tile0 = solo_->meshTileRecords[0];
  const size_t tileData = tile0 + 8;
  const size_t cache = cached_->tileCachePart;
  const size_t layer0 = cached_->compressedTileRecords[0];
  const std::vector<uint8_t>& s = solo_->bytes;
  const std::vector<uint8_t>& c = cached_->bytes;
  const TileSections sections = FindTileSections(s, tileData);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"kind 3", Patched(s, 0, 3)},
      {"tile reference 0", Patched(s, tile0, 0)},
      {"tile size 0", Patched(s, tile0 + 4, 0)},
      {"tile size past the end", Patched(s, tile0 + 4, static_cast<uint32_t>(s.size()))},
      {"negative tile count", Patched(s, 8, 0xFFFFFFFFu)},
      {"more tiles than records", Patched(s, 8, 1000)},
      {"tile of another format", Patched(s, tileData, 0x12345678u)},
      // dtMeshHeader: polyCount is the seventh int, vertCount the eighth.
      {"tile polygon count past the tile", Patched(s, tileData + 24, 100000)},
      {"tile vertex count shrunk below the polygons' indices", Patched(s, tileData + 28, 1)},
      // dtPoly: the area-and-kind byte is its last (kind in the top two
      // bits); kinds 2 and 3 are none.
      {"polygon of no known kind", PatchedByte(s, sections.firstPolygon + sizeof(dtPoly) - 1, 0x80)},
      // dtPolyDetail: the triangle count is its tenth byte.
      {"ground polygon without detail triangles", PatchedByte(s, sections.firstDetailMesh + 9, 0)},
      {"ground polygon whose detail triangles mark no outline edge", NoOutlineEdges(s, tileData)},
      {"connection polygon with one end point", ConnectionVertexCount(*linked_, 1)},
      // The first vertex's x follows the header.
      {"vertex that is not a number", Patched(s, tileData + sizeof(dtMeshHeader), 0x7FC00000u)},
      {"vertex too far for a finite squared distance", Patched(s, tileData + sizeof(dtMeshHeader), 0x7F000000u)},
      {"negative compressed tile count", Patched(c, cache, 0xFFFFFFFFu)},
      {"compressed tile size 0", Patched(c, layer0 + 4, 0)},
      {"compressed tile size past the end", Patched(c, layer0 + 4, 0x7FFFFFFFu)},
      {"compressed tile of another format", Patched(c, layer0 + 8, 0x12345678u)},
      {"compressed tile cell connected out of its layer", ConnectionOutOfTheLayer(*cached_)},
      // Mesh parameters after kind, version and tile count: maxTiles at 32,
      // maxPolys at 36. Detour would size its tables from them first.
      {"mesh tile table beyond a 32-bit reference", Patched(s, 32, 0x7FFFFFFFu)},
      {"negative mesh tile table", Patched(s, 32, 0x80000000u)},
      {"no mesh tiles", Patched(s, 32, 0)},
      {"fewer mesh tiles than the block adds", Patched(s, 32, 1)},
      {"polygon bits leaving no salt", Patched(s, 36, 1u << 21)},
      {"negative polygon count", Patched(s, 36, 0xFFFFFFFFu)},
      // Tile-cache parameters after its tile count: maxTiles at 48,
      // maxObstacles at 52.
      {"tile-cache table beyond a 32-bit reference", Patched(c, cache + 48, 0x7FFFFFFFu)},
      {"obstacles beyond the 16-bit obstacle index", Patched(c, cache + 52, 0x7FFFFFFFu)},
      {"negative obstacle count", Patched(c, cache + 52, 0x80000000u)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    kxRecastNavigation nav;
    ASSERT_TRUE(Load(nav, cached_->bytes));
    EXPECT_FALSE(Load(nav, k.bytes));
    EXPECT_EQ(nav.GetNavMesh(), nullptr);
    EXPECT_EQ(nav.GetSoloMesh().GetNavMesh(), nullptr);
    EXPECT_EQ(nav.GetTempObstacleMesh().GetNavMesh(), nullptr);
  }
}

TEST_F(Navigation, TruncatedBlocksFail) {
  for (const NavData* data : {solo_, cached_}) {
    const std::vector<uint8_t>& bytes = data->bytes;
    // Every cut through the headers and the first records, then a stride
    // through the rest.
    std::vector<size_t> cuts;
    for (size_t n = 8; n < 64; ++n) cuts.push_back(n);
    for (size_t n = 64; n < bytes.size(); n += 97) cuts.push_back(n);
    for (size_t r : data->compressedTileRecords) cuts.insert(cuts.end(), {r, r + 7, r + 8, r + 40});
    if (data->tileCachePart != 0) {
      const size_t p = data->tileCachePart;
      cuts.insert(cuts.end(), {p, p + 3, p + 4, p + 55, p + 56});
    }
    cuts.push_back(bytes.size() - 1);
    for (size_t cut : cuts) {
      SCOPED_TRACE(cut);
      kxRecastNavigation nav;
      ASSERT_TRUE(Load(nav, solo_->bytes));
      EXPECT_FALSE(nav.Load(bytes.data(), cut));
      EXPECT_EQ(nav.GetNavMesh(), nullptr);
    }
  }
}

TEST_F(Navigation, BadHeaderFailsBeforeTheCurrentMeshIsTouched) {
  kxRecastNavigation nav;
  ASSERT_TRUE(Load(nav, solo_->bytes));
  const dtNavMesh* mesh = nav.GetNavMesh();
  const std::vector<uint8_t> version2 = Patched(cached_->bytes, 4, 2);
  EXPECT_FALSE(Load(nav, version2));
  EXPECT_EQ(nav.GetNavMesh(), mesh);
  EXPECT_EQ(TileCount(nav.GetNavMesh()), 4);
  EXPECT_EQ(nav.GetHeader().version, 2u) << "the header is kept";
  EXPECT_FALSE(nav.Load(solo_->bytes.data(), 7));
  EXPECT_FALSE(nav.Load(nullptr, 0));
  EXPECT_EQ(nav.GetNavMesh(), mesh);
}

TEST_F(Navigation, CylinderObstacleCarvesTheMeshUntilRemoved) {
  kxRecastNavigation nav;
  EXPECT_EQ(nav.AddObstacle(zokxVector3(0, 0, 0), 100.0f, 200.0f), -1) << "no tile cache yet";
  ASSERT_TRUE(Load(nav, cached_->bytes));
  // Game (480, -480, 0) is navigation (4.8, 0, 4.8): the middle of tile (0, 0).
  const zokxVector3 game(480.0f, -480.0f, 0.0f);
  const float point[3] = {4.8f, 0.0f, 4.8f};
  ASSERT_NEAR(NearestDistance(nav.GetNavMesh(), point), 0.0f, 1e-3f);

  // Obstacle-built tiles take their flags from the flags hook.
  kxNavFlagsHook([](uint8_t, uint16_t* flags) {
    *flags = 5;
    return 5;
  });
  const int64_t ref = nav.AddObstacle(game, 100.0f, 200.0f);
  ASSERT_GE(ref, 0);
  dtTileCache* cache = nav.GetTempObstacleMesh().GetTileCache();
  const dtTileCacheObstacle* ob = cache->getObstacleByRef(static_cast<dtObstacleRef>(ref));
  ASSERT_NE(ob, nullptr);
  EXPECT_NEAR(ob->cylinder.radius, 1.0f, 1e-6f);
  EXPECT_NEAR(ob->cylinder.height, 2.0f, 1e-6f);
  for (int i = 0; i < 8 && ob->state != DT_OBSTACLE_PROCESSED; ++i) nav.Update();
  ASSERT_EQ(ob->state, DT_OBSTACLE_PROCESSED);
  // A hole about the obstacle's radius (the outline is simplified).
  EXPECT_GT(NearestDistance(nav.GetNavMesh(), point), 0.5f);
  EXPECT_GT(nav.GetTempObstacleMesh().GetAllocator()->GetTop(), 0u) << "the rebuild ran in the linear allocator";
  dtPolyRef polys[kxRecastNavigation::kMaxAreaPolys];
  int rebuilt = 0;
  const int count = nav.GetAreaPolys(0, polys);
  for (int i = 0; i < count; ++i) {
    unsigned short flags = 0;
    nav.GetNavMesh()->getPolyFlags(polys[i], &flags);
    rebuilt += flags == 5 ? 1 : 0;
  }
  EXPECT_GT(rebuilt, 0);
  EXPECT_LT(rebuilt, count) << "only the touched tile was rebuilt";
  kxNavFlagsHook(nullptr);

  nav.RemoveObstacle(ref);
  for (int i = 0; i < 8 && cache->getObstacleByRef(static_cast<dtObstacleRef>(ref)) != nullptr; ++i) nav.Update();
  EXPECT_EQ(cache->getObstacleByRef(static_cast<dtObstacleRef>(ref)), nullptr);
  EXPECT_NEAR(NearestDistance(nav.GetNavMesh(), point), 0.0f, 1e-3f);
}

// The tile cache walks every tile an obstacle's bounds touch: one that would
// lie over more than 4,096 tiles, or whose tile numbers are beyond an int,
// is refused before the cache takes it.
TEST_F(Navigation, AnObstacleOverTooManyTilesIsRefused) {
  struct Case {
    const char* name;
    zokxVector3 position;
    float radius;
    bool taken;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"the middle of a tile", zokxVector3(480.0f, -480.0f, 0.0f), 100.0f, true},
      {"a radius over thousands of tiles", zokxVector3(480.0f, -480.0f, 0.0f), 1.0e6f, false},
      {"a radius that is not a number", zokxVector3(480.0f, -480.0f, 0.0f), nan, false},
      {"a negative radius", zokxVector3(480.0f, -480.0f, 0.0f), -100.0f, false},
      {"a position beyond an int of tiles", zokxVector3(1.0e30f, -480.0f, 0.0f), 100.0f, false},
      {"a position that is not a number", zokxVector3(nan, -480.0f, 0.0f), 100.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxRecastNavigation nav;
    ASSERT_TRUE(Load(nav, cached_->bytes));
    const int64_t ref = nav.AddObstacle(c.position, c.radius, 200.0f);
    EXPECT_EQ(ref >= 0, c.taken);
    if (ref >= 0) nav.RemoveObstacle(ref);
  }
}

TEST_F(Navigation, TileCacheRebuildsTakeTheOffMeshBlock) {
  kxRecastNavigation nav;
  ASSERT_TRUE(Load(nav, cached_->bytes));
  kxNavOffMeshConnections block{};
  const float ends[6] = {1.5f, 0.0f, 1.5f, 1.5f, 0.0f, 8.0f};
  std::memcpy(block.verts, ends, sizeof ends);
  block.radii[0] = 0.5f;
  block.flags[0] = 1;
  block.directions[0] = 1;
  block.userIds[0] = 21;
  block.count = 1;
  nav.SetOffMeshConnections(&block);
  nav.BuildOffMeshIndex();
  EXPECT_TRUE(nav.GetOffMeshPolys().empty());
  // An obstacle away from the link rebuilds its tile with the link in it.
  const int64_t ref = nav.AddObstacle(zokxVector3(700.0f, -700.0f, 0.0f), 50.0f, 100.0f);
  ASSERT_GE(ref, 0);
  for (int i = 0; i < 8; ++i) nav.Update();
  nav.BuildOffMeshIndex();
  EXPECT_EQ(nav.GetOffMeshPolys().size(), 1u);
  EXPECT_TRUE(dtStatusSucceed(nav.DisableOffMeshConnection(21, 1)));
  nav.SetOffMeshConnections(nullptr);
}

TEST_F(Navigation, PolygonFlagsByAreaAndOffMeshConnectionsByUserId) {
  kxRecastNavigation nav;
  ASSERT_TRUE(Load(nav, linked_->bytes));
  nav.BuildOffMeshIndex();
  ASSERT_EQ(nav.GetOffMeshPolys().size(), 2u);
  dtPolyRef links[kxRecastNavigation::kMaxAreaPolys];
  ASSERT_EQ(nav.GetAreaPolys(5, links), 2);
  dtPolyRef ground[kxRecastNavigation::kMaxAreaPolys];
  const int groundCount = nav.GetAreaPolys(0, ground);
  ASSERT_GT(groundCount, 0);
  const dtNavMesh* mesh = nav.GetNavMesh();
  auto flagsOf = [&](dtPolyRef ref) {
    unsigned short f = 0;
    mesh->getPolyFlags(ref, &f);
    return f;
  };

  // By user id: the first link starts with flags 1, the second with 2.
  const dtPolyRef first = nav.GetOffMeshPolys().front();
  const dtPolyRef second = nav.GetOffMeshPolys().back();
  EXPECT_EQ(flagsOf(first), 1);
  EXPECT_TRUE(dtStatusSucceed(nav.EnableOffMeshConnection(11, 4)));
  EXPECT_TRUE(dtStatusSucceed(nav.DisableOffMeshConnection(11, 1)));
  EXPECT_EQ(flagsOf(first), 4);
  EXPECT_EQ(flagsOf(second), 2);
  EXPECT_TRUE(dtStatusFailed(nav.EnableOffMeshConnection(99, 4))) << "unknown user id";
  EXPECT_EQ(flagsOf(second), 2);

  struct Case {
    const char* name;
    void (*apply)(kxRecastNavigation&);
    unsigned short link, ground;
  };
  const Case cases[] = {
      {"set all", [](kxRecastNavigation& n) { n.SetPolyFlags(3); }, 3, 3},
      {"set area 5", [](kxRecastNavigation& n) { n.SetAreaPolyFlags(5, 8); }, 8, 3},
      {"or into area 0", [](kxRecastNavigation& n) { n.AddAreaPolyFlags(0, 16); }, 8, 19},
      {"or into all", [](kxRecastNavigation& n) { n.AddPolyFlags(32); }, 40, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply(nav);
    EXPECT_EQ(flagsOf(links[0]), c.link);
    EXPECT_EQ(flagsOf(links[1]), c.link);
    for (int i = 0; i < groundCount; ++i) ASSERT_EQ(flagsOf(ground[i]), c.ground);
  }
}

// What reaches the debug line output: calls, vertices, the colour of the
// last call, and whether any vertex left the game's floor (x 0 .. 1920,
// y -1920 .. 0, z about 0).
struct LineLog {
  int calls = 0;
  int vertices = 0;
  bool offFloor = false;
  float lastColour[4] = {};
  static void Sink(void* context, const float* v, int count, int, const float*) {
    auto* log = static_cast<LineLog*>(context);
    ++log->calls;
    log->vertices += count;
    std::memcpy(log->lastColour, v + 4, sizeof log->lastColour);
    for (int i = 0; i < count; ++i) {
      const float* p = v + i * 8;
      if (p[0] < -1 || p[0] > 1921 || p[1] < -1921 || p[1] > 1 || std::fabs(p[2]) > 25) log->offFloor = true;
    }
  }
};

TEST_F(Navigation, DebugDrawingInGameCoordinates) {
  kxRecastNavigation nav;
  LineLog log;
  zokxSetDebugLineSink(&LineLog::Sink, &log);
  nav.DebugDraw();
  EXPECT_EQ(log.calls, 0) << "nothing without a mesh";

  ASSERT_TRUE(Load(nav, linked_->bytes));
  nav.BuildOffMeshIndex();
  nav.DrawOffMeshConnections(2);
  EXPECT_EQ(log.calls, 1) << "only the link whose flags share a bit";
  EXPECT_EQ(log.vertices, 17);
  EXPECT_TRUE(log.offFloor) << "the arc rises above the floor";
  nav.DrawOffMeshConnections(8);
  EXPECT_EQ(log.calls, 1);

  log = LineLog{};
  nav.DebugDraw();
  EXPECT_GT(log.calls, 0);
  EXPECT_FALSE(log.offFloor) << "ground triangles lie on the game's floor";

  // The tile-cache mesh draws its obstacles last, as wire spheres coloured
  // by state (still being processed here).
  ASSERT_TRUE(Load(nav, cached_->bytes));
  ASSERT_GE(nav.AddObstacle(zokxVector3(480.0f, -480.0f, 0.0f), 100.0f, 200.0f), 0);
  log = LineLog{};
  nav.DebugDraw();
  EXPECT_FLOAT_EQ(log.lastColour[0], 1.0f);
  EXPECT_FLOAT_EQ(log.lastColour[1], 0x44 / 255.0f);
  EXPECT_FLOAT_EQ(log.lastColour[2], 0.0f);
  zokxSetDebugLineSink(nullptr, nullptr);
}

TEST_F(Navigation, SelectingAMeshLoadsNothing) {
  kxRecastNavigation nav;
  nav.SelectMesh(2);
  EXPECT_EQ(nav.GetHeader().kind, 2u);
  EXPECT_EQ(nav.GetNavMesh(), nullptr);
  nav.Update();  // nothing to rebuild
  nav.SetPolyFlags(1);
  nav.BuildOffMeshIndex();
  EXPECT_TRUE(nav.GetOffMeshPolys().empty());
  ASSERT_TRUE(Load(nav, solo_->bytes));
  nav.SelectMesh(0);
  EXPECT_EQ(nav.GetHeader().kind, 1u) << "kind 0 changes nothing";
  EXPECT_NE(nav.GetNavMesh(), nullptr);
}

TEST(NavAllocator, InstalledAllocatorUsesTheCurrentEngineHeap) {
  constexpr int kHeap = 3;
  GetMemoryBlockManager()->SetHeapCount(4);
  GetMemoryBlockManager()->CreateHeap(kHeap, "nav", 1u << 20, true);
  zokxMemoryBlock* heap = GetMemoryBlockManager()->GetHeap(kHeap);
  ASSERT_NE(heap, nullptr);
  PushHeapId(kHeap);
  kxRecastNavigation::InstallAllocator();
  void* inside = dtAlloc(64, DT_ALLOC_PERM);
  EXPECT_TRUE(heap->Contains(inside));
  dtFree(inside);  // back to the heap (the C runtime would refuse it)
  kxRecastNavigation::RemoveAllocator();
  void* outside = dtAlloc(64, DT_ALLOC_PERM);
  EXPECT_FALSE(heap->Contains(outside));
  dtFree(outside);
  PopHeapId();
  GetMemoryBlockManager()->DestroyHeap(kHeap);
}

}  // namespace
