#include "math/kxrcnavmesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourTileCache.h>

#include <cmath>
#include <cstring>

#include "math/kxrecastnavigation.h"
#include "math/zokxcolor.h"
#include "math/zokxdebugdraw.h"

namespace {

// Counts above this are taken as damage (a real tile is far smaller); it
// keeps every size computation below far inside 64 bits.
constexpr int32_t kMaxTileCount = 1 << 24;

constexpr size_t Align4(size_t n) { return (n + 3) & ~static_cast<size_t>(3); }

bool CountOk(int32_t n) { return n >= 0 && n <= kMaxTileCount; }

// The ground polygons' triangle edges: a light blue, half transparent.
const zokxColor kGroundColour{0.0f, 0.75f, 1.0f, 0.5f};

}  // namespace

bool kxNavDataReader::Read(void* out, size_t bytes) {
  const uint8_t* p = Take(bytes);
  if (p == nullptr) return false;
  std::memcpy(out, p, bytes);
  return true;
}

const uint8_t* kxNavDataReader::Take(size_t bytes) {
  if (bytes > size_ - offset_) return nullptr;
  const uint8_t* p = data_ + offset_;
  offset_ += bytes;
  return p;
}

namespace {

// The bits a reference spends on indices below `count` (count >= 1).
int NavIndexBits(uint32_t count) {
  int bits = 0;
  while (bits < 32 && (uint64_t{1} << bits) < count) ++bits;
  return bits;
}

constexpr int kNavSaltBits = 10;

// Detour picks nearest points by comparing squared distances with "less
// than": a NaN, or a distance whose square is no longer finite, matches no
// candidate and leaves it with a null point. Coordinates within this bound
// keep every squared distance between two of them finite.
constexpr float kNavMaxCoordinate = 1e18f;

bool NavCoordinatesOk(const float* values, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!(std::fabs(values[i]) <= kNavMaxCoordinate)) return false;
  return true;
}

}  // namespace

bool kxRcNavMesh::AreMeshParamsUsable(const dtNavMeshParams& params, int32_t tileCount) {
  if (params.maxTiles < 1 || params.maxPolys < 1 || params.maxTiles < tileCount) return false;
  const int bits =
      NavIndexBits(static_cast<uint32_t>(params.maxTiles)) + NavIndexBits(static_cast<uint32_t>(params.maxPolys));
  return bits <= 32 - kNavSaltBits;
}

bool kxRcNavMesh::AreTileCacheParamsUsable(const dtTileCacheParams& params, int32_t tileCount) {
  if (params.maxTiles < 1 || params.maxTiles < tileCount) return false;
  if (params.maxObstacles < 0 || params.maxObstacles > (1 << 16)) return false;
  return NavIndexBits(static_cast<uint32_t>(params.maxTiles)) <= 32 - kNavSaltBits;
}

bool kxRcNavMesh::IsTileDataValid(const uint8_t* tile, size_t size) {
  if (tile == nullptr || size < sizeof(dtMeshHeader)) return false;
  const auto* h = reinterpret_cast<const dtMeshHeader*>(tile);
  if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) return false;
  if (!CountOk(h->polyCount) || !CountOk(h->vertCount) || !CountOk(h->maxLinkCount) || !CountOk(h->detailMeshCount) ||
      !CountOk(h->detailVertCount) || !CountOk(h->detailTriCount) || !CountOk(h->bvNodeCount) ||
      !CountOk(h->offMeshConCount) || !CountOk(h->offMeshBase)) {
    return false;
  }
  if (h->offMeshBase + h->offMeshConCount > h->polyCount) return false;

  // The sections in the order Detour lays them out.
  const size_t headerSize = Align4(sizeof(dtMeshHeader));
  const size_t vertsSize = Align4(sizeof(float) * 3 * static_cast<size_t>(h->vertCount));
  const size_t polysSize = Align4(sizeof(dtPoly) * static_cast<size_t>(h->polyCount));
  const size_t linksSize = Align4(sizeof(dtLink) * static_cast<size_t>(h->maxLinkCount));
  const size_t detailMeshesSize = Align4(sizeof(dtPolyDetail) * static_cast<size_t>(h->detailMeshCount));
  const size_t detailVertsSize = Align4(sizeof(float) * 3 * static_cast<size_t>(h->detailVertCount));
  const size_t detailTrisSize = Align4(4 * static_cast<size_t>(h->detailTriCount));
  const size_t bvTreeSize = Align4(sizeof(dtBVNode) * static_cast<size_t>(h->bvNodeCount));
  const size_t offMeshSize = Align4(sizeof(dtOffMeshConnection) * static_cast<size_t>(h->offMeshConCount));
  const size_t needed = headerSize + vertsSize + polysSize + linksSize + detailMeshesSize + detailVertsSize +
                        detailTrisSize + bvTreeSize + offMeshSize;
  if (needed > size) return false;

  const auto* verts = reinterpret_cast<const float*>(tile + headerSize);
  const uint8_t* p = tile + headerSize + vertsSize;
  const auto* polys = reinterpret_cast<const dtPoly*>(p);
  p += polysSize + linksSize;
  const auto* details = reinterpret_cast<const dtPolyDetail*>(p);
  p += detailMeshesSize;
  const auto* detailVerts = reinterpret_cast<const float*>(p);
  p += detailVertsSize;
  const uint8_t* tris = p;
  p += detailTrisSize;
  const auto* nodes = reinterpret_cast<const dtBVNode*>(p);
  p += bvTreeSize;
  const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(p);

  for (int32_t i = 0; i < h->polyCount; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h->vertCount) return false;
      const uint16_t nei = poly.neis[j];
      if (nei != 0 && (nei & DT_EXT_LINK) == 0 && nei - 1 >= h->polyCount) return false;
    }
    // Detour knows two polygon kinds; it reads the detail mesh of every
    // polygon that is not an off-mesh connection.
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
      // Detour reads both end points of a connection's polygon.
      if (poly.vertCount != 2) return false;
      continue;
    }
    if (poly.getType() != DT_POLYTYPE_GROUND) return false;
    // A ground polygon reads its detail mesh by its own index.
    if (i >= h->detailMeshCount) return false;
    const dtPolyDetail& d = details[i];
    if (static_cast<int64_t>(d.vertBase) + d.vertCount > h->detailVertCount) return false;
    if (static_cast<int64_t>(d.triBase) + d.triCount > h->detailTriCount) return false;
    bool boundary = false;
    for (uint32_t t = 0; t < d.triCount; ++t) {
      const uint8_t* tri = tris + (static_cast<size_t>(d.triBase) + t) * 4;
      for (int k = 0; k < 3; ++k) {
        if (tri[k] >= poly.vertCount + d.vertCount) return false;
        if (((tri[3] >> (2 * k)) & DT_DETAIL_EDGE_BOUNDARY) != 0) boundary = true;
      }
    }
    // Detour finds the nearest point of a polygon on the boundary edges of
    // its detail triangles and has no answer (a null point) for a detail
    // mesh without any: every polygon's outline is made of such edges.
    if (!boundary) return false;
  }
  for (int32_t i = 0; i < h->bvNodeCount; ++i) {
    if (nodes[i].i >= h->polyCount) return false;  // a leaf names a polygon
  }
  for (int32_t i = 0; i < h->offMeshConCount; ++i) {
    if (cons[i].poly >= h->polyCount) return false;
    if (!NavCoordinatesOk(cons[i].pos, 6) || !NavCoordinatesOk(&cons[i].rad, 1)) return false;
  }
  if (!NavCoordinatesOk(verts, 3 * static_cast<size_t>(h->vertCount)) ||
      !NavCoordinatesOk(detailVerts, 3 * static_cast<size_t>(h->detailVertCount)) ||
      !NavCoordinatesOk(&h->walkableClimb, 1)) {
    return false;
  }
  return true;
}

dtNavMesh* kxRcNavMesh::LoadMeshPart(kxNavDataReader& reader) {
  int32_t tileCount = 0;
  dtNavMeshParams params;
  reader.Seek(kMeshPartOffset);
  if (!reader.ReadI32(tileCount) || !reader.Read(&params, sizeof params)) return nullptr;
  if (tileCount < 0 || !AreMeshParamsUsable(params, tileCount)) return nullptr;
  dtNavMesh* mesh = dtAllocNavMesh();
  if (mesh == nullptr) return nullptr;
  if (dtStatusFailed(mesh->init(&params))) {
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  for (int32_t i = 0; i < tileCount; ++i) {
    uint32_t ref = 0;
    uint32_t size = 0;
    const uint8_t* source = nullptr;
    if (!reader.ReadU32(ref) || !reader.ReadU32(size) || ref == 0 || size == 0 ||
        (source = reader.Take(size)) == nullptr) {
      dtFreeNavMesh(mesh);
      return nullptr;
    }
    // The mesh owns the copy once the tile is added.
    auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (copy == nullptr) {
      dtFreeNavMesh(mesh);
      return nullptr;
    }
    std::memcpy(copy, source, size);
    if (!IsTileDataValid(copy, size) ||
        dtStatusFailed(mesh->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, ref, nullptr))) {
      dtFree(copy);
      dtFreeNavMesh(mesh);
      return nullptr;
    }
  }
  return mesh;
}

void kxRcNavMesh::DrawGroundPolygons(const dtNavMesh& mesh) {
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (tile == nullptr || tile->header == nullptr) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      const dtPolyDetail& d = tile->detailMeshes[i];
      for (int j = 0; j < d.triCount; ++j) {
        const unsigned char* tri = &tile->detailTris[(d.triBase + j) * 4];
        zokxVector3 corners[3];
        for (int k = 0; k < 3; ++k) {
          const float* v = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                   : &tile->detailVerts[(d.vertBase + tri[k] - poly.vertCount) * 3];
          corners[k] = kxRecastNavigation::NavToGame(zokxVector3(v[0], v[1], v[2]));
        }
        for (int k = 0; k < 3; ++k) zokxDebugDrawLine(corners[k], corners[(k + 1) % 3], kGroundColour, kGroundColour);
      }
    }
  }
}
