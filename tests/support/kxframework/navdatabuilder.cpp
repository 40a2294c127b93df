#include "navdatabuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>

namespace testsupport {
namespace {

// Agent: 2 m tall, 0.6 m radius, climbs 0.9 m.
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentRadius = 0.6f;
constexpr float kAgentClimb = 0.9f;
constexpr float kEdgeError = 1.3f;
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMaxObstacles = 128;
constexpr float kFloorBelow = -1.0f;
constexpr float kFloorAbove = 2.0f;

void Put(std::vector<uint8_t>& out, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + size);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) { Put(out, &v, sizeof v); }

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

int Log2(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

// Layers stored as they are.
struct RawCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed, const int,
                    int* compressedSize) override {
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

struct WalkableProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (areas[i] == DT_TILECACHE_WALKABLE_AREA) areas[i] = 0;
      flags[i] = 1;
    }
  }
};

// Everything one tile's Recast build needs, freed with it.
struct TileBuild {
  rcContext ctx{false};
  rcConfig cfg{};
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  ~TileBuild() {
    rcFreeCompactHeightfield(chf);
    rcFreeHeightField(solid);
  }
};

// Rasterises the floor for tile (tx, tz) with its border into a compact
// heightfield.
bool RasteriseTile(const NavFloorOptions& o, int tx, int tz, TileBuild& b) {
  const float size = static_cast<float>(o.tiles * o.tileCells) * o.cellSize;
  const float verts[] = {0, 0, 0, size, 0, 0, size, 0, size, 0, 0, size};
  const int tris[] = {0, 2, 1, 0, 3, 2};
  rcConfig& c = b.cfg;
  c.cs = o.cellSize;
  c.ch = o.cellHeight;
  c.walkableSlopeAngle = 45.0f;
  c.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(kAgentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(kAgentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = kEdgeError;
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = kMaxVertsPerPoly;
  c.tileSize = o.tileCells;
  c.borderSize = c.walkableRadius + 3;
  c.width = c.tileSize + c.borderSize * 2;
  c.height = c.width;
  c.detailSampleDist = 6.0f * c.cs;
  c.detailSampleMaxError = c.ch;
  const float tileWorld = static_cast<float>(c.tileSize) * c.cs;
  const float border = static_cast<float>(c.borderSize) * c.cs;
  c.bmin[0] = static_cast<float>(tx) * tileWorld - border;
  c.bmin[1] = kFloorBelow;
  c.bmin[2] = static_cast<float>(tz) * tileWorld - border;
  c.bmax[0] = static_cast<float>(tx + 1) * tileWorld + border;
  c.bmax[1] = kFloorAbove;
  c.bmax[2] = static_cast<float>(tz + 1) * tileWorld + border;

  b.solid = rcAllocHeightfield();
  if (b.solid == nullptr || !rcCreateHeightfield(&b.ctx, *b.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
    return false;
  }
  unsigned char areas[2] = {0, 0};
  rcMarkWalkableTriangles(&b.ctx, c.walkableSlopeAngle, verts, 4, tris, 2, areas);
  if (!rcRasterizeTriangles(&b.ctx, verts, 4, tris, areas, 2, *b.solid, c.walkableClimb)) return false;
  rcFilterLowHangingWalkableObstacles(&b.ctx, c.walkableClimb, *b.solid);
  rcFilterLedgeSpans(&b.ctx, c.walkableHeight, c.walkableClimb, *b.solid);
  rcFilterWalkableLowHeightSpans(&b.ctx, c.walkableHeight, *b.solid);
  b.chf = rcAllocCompactHeightfield();
  return b.chf != nullptr && rcBuildCompactHeightfield(&b.ctx, c.walkableHeight, c.walkableClimb, *b.solid, *b.chf) &&
         rcErodeWalkableArea(&b.ctx, c.walkableRadius, *b.chf);
}

dtNavMeshParams MeshParams(const NavFloorOptions& o) {
  dtNavMeshParams p{};
  p.orig[0] = 0.0f;
  p.orig[1] = kFloorBelow;
  p.orig[2] = 0.0f;
  p.tileWidth = static_cast<float>(o.tileCells) * o.cellSize;
  p.tileHeight = p.tileWidth;
  p.maxTiles = NextPow2(o.tiles * o.tiles);
  p.maxPolys = 1 << (22 - Log2(p.maxTiles));
  return p;
}

void PutHeader(NavData& out, uint32_t kind, const NavFloorOptions& o, int32_t tileCount) {
  PutU32(out.bytes, kind);
  PutU32(out.bytes, 1);
  Put(out.bytes, &tileCount, sizeof tileCount);
  const dtNavMeshParams params = MeshParams(o);
  Put(out.bytes, &params, sizeof params);
}

void PutMeshTile(NavData& out, uint32_t ref, const unsigned char* data, int size) {
  out.meshTileRecords.push_back(out.bytes.size());
  PutU32(out.bytes, ref);
  PutU32(out.bytes, static_cast<uint32_t>(size));
  Put(out.bytes, data, static_cast<size_t>(size));
}

// One Detour tile from the tile's Recast build.
bool BuildSoloTile(const NavFloorOptions& o, int tx, int tz, unsigned char** data, int* size) {
  TileBuild b;
  if (!RasteriseTile(o, tx, tz, b)) return false;
  const rcConfig& c = b.cfg;
  rcContourSet* cset = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  bool ok = cset != nullptr && pmesh != nullptr && dmesh != nullptr && rcBuildDistanceField(&b.ctx, *b.chf) &&
            rcBuildRegions(&b.ctx, *b.chf, c.borderSize, c.minRegionArea, c.mergeRegionArea) &&
            rcBuildContours(&b.ctx, *b.chf, c.maxSimplificationError, c.maxEdgeLen, *cset) &&
            rcBuildPolyMesh(&b.ctx, *cset, c.maxVertsPerPoly, *pmesh) &&
            rcBuildPolyMeshDetail(&b.ctx, *pmesh, *b.chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh);
  if (ok) {
    for (int i = 0; i < pmesh->npolys; ++i) {
      if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
      pmesh->flags[i] = 1;
    }
    std::vector<float> offVerts;
    std::vector<float> offRadii;
    std::vector<unsigned short> offFlags;
    std::vector<unsigned char> offAreas, offDirs;
    std::vector<unsigned int> offIds;
    for (const NavOffMeshLink& l : o.offMeshLinks) {
      offVerts.insert(offVerts.end(), l.start, l.start + 3);
      offVerts.insert(offVerts.end(), l.end, l.end + 3);
      offRadii.push_back(l.radius);
      offFlags.push_back(l.flags);
      offAreas.push_back(l.area);
      offDirs.push_back(l.direction);
      offIds.push_back(l.userId);
    }
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.offMeshConVerts = offVerts.data();
    p.offMeshConRad = offRadii.data();
    p.offMeshConFlags = offFlags.data();
    p.offMeshConAreas = offAreas.data();
    p.offMeshConDir = offDirs.data();
    p.offMeshConUserID = offIds.data();
    p.offMeshConCount = static_cast<int>(o.offMeshLinks.size());
    p.walkableHeight = kAgentHeight;
    p.walkableRadius = kAgentRadius;
    p.walkableClimb = kAgentClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    std::memcpy(p.bmin, pmesh->bmin, sizeof p.bmin);
    std::memcpy(p.bmax, pmesh->bmax, sizeof p.bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    ok = dtCreateNavMeshData(&p, data, size);
  }
  rcFreePolyMeshDetail(dmesh);
  rcFreePolyMesh(pmesh);
  rcFreeContourSet(cset);
  return ok;
}

NavData BuildSolo(const NavFloorOptions& o) {
  NavData out;
  PutHeader(out, 1, o, o.tiles * o.tiles);
  // A scratch mesh hands out the references the tiles are stored with; it
  // does not own the tile data.
  const dtNavMeshParams params = MeshParams(o);
  dtNavMesh* scratch = dtAllocNavMesh();
  bool ok = scratch != nullptr && !dtStatusFailed(scratch->init(&params));
  std::vector<unsigned char*> blocks;
  for (int tz = 0; ok && tz < o.tiles; ++tz) {
    for (int tx = 0; ok && tx < o.tiles; ++tx) {
      unsigned char* data = nullptr;
      int size = 0;
      dtTileRef ref = 0;
      ok = BuildSoloTile(o, tx, tz, &data, &size);
      if (ok) blocks.push_back(data);
      ok = ok && !dtStatusFailed(scratch->addTile(data, size, 0, 0, &ref));
      if (ok) PutMeshTile(out, ref, data, size);
    }
  }
  dtFreeNavMesh(scratch);
  for (unsigned char* b : blocks) dtFree(b);
  return ok ? out : NavData{};
}

NavData BuildTileCache(const NavFloorOptions& o) {
  RawCompressor compressor;
  WalkableProcess process;
  dtTileCacheAlloc talloc;
  std::vector<unsigned char*> layers;
  std::vector<int> layerSizes;
  bool ok = true;
  for (int tz = 0; ok && tz < o.tiles; ++tz) {
    for (int tx = 0; ok && tx < o.tiles; ++tx) {
      TileBuild b;
      rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
      ok = RasteriseTile(o, tx, tz, b) && lset != nullptr &&
           rcBuildHeightfieldLayers(&b.ctx, *b.chf, b.cfg.borderSize, b.cfg.walkableHeight, *lset);
      for (int i = 0; ok && i < lset->nlayers; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
        std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        ok = !dtStatusFailed(
            dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size));
        if (ok) {
          layers.push_back(data);
          layerSizes.push_back(size);
        }
      }
      rcFreeHeightfieldLayerSet(lset);
    }
  }

  dtTileCacheParams tc{};
  tc.orig[0] = 0.0f;
  tc.orig[1] = kFloorBelow;
  tc.orig[2] = 0.0f;
  tc.cs = o.cellSize;
  tc.ch = o.cellHeight;
  tc.width = o.tileCells;
  tc.height = o.tileCells;
  tc.walkableHeight = kAgentHeight;
  tc.walkableRadius = kAgentRadius;
  tc.walkableClimb = kAgentClimb;
  tc.maxSimplificationError = kEdgeError;
  tc.maxTiles = NextPow2(o.tiles * o.tiles * 4);
  tc.maxObstacles = kMaxObstacles;

  // Build the mesh tiles from the layers the way the loader's tile cache
  // would, then store them as they came out.
  const dtNavMeshParams params = MeshParams(o);
  dtTileCache* cache = dtAllocTileCache();
  dtNavMesh* mesh = dtAllocNavMesh();
  ok = ok && cache != nullptr && mesh != nullptr && !dtStatusFailed(mesh->init(&params)) &&
       !dtStatusFailed(cache->init(&tc, &talloc, &compressor, &process));
  for (size_t i = 0; ok && i < layers.size(); ++i) {
    ok = !dtStatusFailed(cache->addTile(layers[i], layerSizes[i], 0, nullptr));
  }
  for (int tz = 0; ok && tz < o.tiles; ++tz) {
    for (int tx = 0; ok && tx < o.tiles; ++tx) ok = !dtStatusFailed(cache->buildNavMeshTilesAt(tx, tz, mesh));
  }

  NavData out;
  if (ok) {
    int32_t meshTiles = 0;
    const dtNavMesh* view = mesh;
    for (int i = 0; i < view->getMaxTiles(); ++i) meshTiles += view->getTile(i)->header != nullptr ? 1 : 0;
    PutHeader(out, 2, o, meshTiles);
    for (int i = 0; i < view->getMaxTiles(); ++i) {
      const dtMeshTile* tile = view->getTile(i);
      if (tile->header != nullptr) PutMeshTile(out, view->getTileRef(tile), tile->data, tile->dataSize);
    }
    out.tileCachePart = out.bytes.size();
    const int32_t count = static_cast<int32_t>(layers.size());
    Put(out.bytes, &count, sizeof count);
    Put(out.bytes, &tc, sizeof tc);
    for (size_t i = 0; i < layers.size(); ++i) {
      out.compressedTileRecords.push_back(out.bytes.size());
      PutU32(out.bytes, 0);
      PutU32(out.bytes, static_cast<uint32_t>(layerSizes[i]));
      Put(out.bytes, layers[i], static_cast<size_t>(layerSizes[i]));
    }
  }
  dtFreeTileCache(cache);  // the layers stay ours (added without the free flag)
  dtFreeNavMesh(mesh);
  for (unsigned char* l : layers) dtFree(l);
  return out;
}

}  // namespace

NavData BuildNavFloor(uint32_t kind, const NavFloorOptions& options) {
  if (kind == 1) return BuildSolo(options);
  if (kind == 2) return BuildTileCache(options);
  return {};
}

}  // namespace testsupport
