#include "math/kxrcnavmeshtempobstacle.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "math/kxrecastnavigation.h"
#include "math/kxshapes.h"
#include "memory/zokxmemory.h"

namespace {

void DefaultArea(uint8_t* area) { *area = 0; }

int DefaultFlags(uint8_t, uint16_t* flags) {
  *flags = 1;
  return 1;
}

kxNavAreaFn g_areaHook = &DefaultArea;
kxNavFlagsFn g_flagsHook = &DefaultFlags;

constexpr float kUpdateStep = 0.1f;

// Obstacle wire colours by state: processing, processed, removing, other.
void ObstacleColour(uint8_t state, float* rgba) {
  uint32_t c = 0xFFFFFFFFu;
  if (state == DT_OBSTACLE_PROCESSING) c = 0xFF4400FFu;
  if (state == DT_OBSTACLE_PROCESSED) c = 0xFFFF00FFu;
  if (state == DT_OBSTACLE_REMOVING) c = 0x0000FFFFu;
  for (int i = 0; i < 4; ++i) rgba[i] = static_cast<float>((c >> (24 - 8 * i)) & 0xFFu) / 255.0f;
}

// Header bytes of a compressed tile as the tile cache reads them.
constexpr size_t kLayerHeaderSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~static_cast<size_t>(3);

// Whether a compressed tile's grids (stored as they are: heights, areas,
// then connections, a byte per cell each) cover its layer, and every
// connection of a cell leads to a cell inside the layer. Detour's contour
// tracing follows connections without bounds checks.
bool IsNavLayerDataValid(const uint8_t* tile, size_t size) {
  dtTileCacheLayerHeader header;
  std::memcpy(&header, tile, sizeof header);
  const size_t w = header.width, h = header.height, cells = w * h;
  if (size - kLayerHeaderSize < 3 * cells) return false;
  const uint8_t* cons = tile + kLayerHeaderSize + 2 * cells;
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      const uint8_t con = cons[x + y * w] & 0xf;
      // Directions 0..3: -x, +y, +x, -y.
      if (((con & 1) != 0 && x == 0) || ((con & 2) != 0 && y + 1 == h) || ((con & 4) != 0 && x + 1 == w) ||
          ((con & 8) != 0 && y == 0))
        return false;
    }
  }
  return true;
}

}  // namespace

void kxNavAreaHook(kxNavAreaFn hook) { g_areaHook = hook != nullptr ? hook : &DefaultArea; }

void kxNavFlagsHook(kxNavFlagsFn hook) { g_flagsHook = hook != nullptr ? hook : &DefaultFlags; }

kxNavLinearAllocator::kxNavLinearAllocator() {
  buffer_ = static_cast<uint8_t*>(dtAlloc(kCapacity, DT_ALLOC_PERM));
  capacity_ = buffer_ != nullptr ? kCapacity : 0;
}

kxNavLinearAllocator::~kxNavLinearAllocator() { dtFree(buffer_); }

void kxNavLinearAllocator::reset() {
  high_ = std::max(high_, top_);
  top_ = 0;
}

void* kxNavLinearAllocator::alloc(size_t size) {
  if (buffer_ == nullptr || size > capacity_ - top_) return nullptr;
  void* p = buffer_ + top_;
  top_ += size;
  return p;
}

dtStatus kxNavPassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                              unsigned char* compressed, const int maxCompressedSize,
                                              int* compressedSize) {
  if (bufferSize < 0 || bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus kxNavPassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                                unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  if (compressedSize < 0 || compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void kxNavMeshProcess::SetOffMeshConnections(const kxNavOffMeshConnections* block) {
  block_ = block;
  if (block == nullptr) {
    verts_ = radii_ = nullptr;
    flags_ = nullptr;
    areas_ = directions_ = nullptr;
    userIds_ = nullptr;
    count_ = 0;
    return;
  }
  verts_ = block->verts;
  radii_ = block->radii;
  flags_ = block->flags;
  areas_ = block->areas;
  directions_ = block->directions;
  userIds_ = block->userIds;
  count_ = std::clamp(block->count, 0, kxNavOffMeshConnections::kMax);
}

void kxNavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) g_areaHook(&polyAreas[i]);
    g_flagsHook(polyAreas[i], &polyFlags[i]);
  }
  params->offMeshConVerts = verts_;
  params->offMeshConRad = radii_;
  params->offMeshConFlags = flags_;
  params->offMeshConAreas = areas_;
  params->offMeshConDir = directions_;
  params->offMeshConUserID = userIds_;
  params->offMeshConCount = count_;
}

kxRcNavMeshTempObstacle::kxRcNavMeshTempObstacle()
    : allocator_(ZOKX_NEW kxNavLinearAllocator()),
      compressor_(ZOKX_NEW kxNavPassThroughCompressor()),
      process_(ZOKX_NEW kxNavMeshProcess()) {}

kxRcNavMeshTempObstacle::~kxRcNavMeshTempObstacle() {
  Release();
  zokxDestroy(process_);
  zokxDestroy(compressor_);
  zokxDestroy(allocator_);
}

bool kxRcNavMeshTempObstacle::Load(const void* data, size_t size) {
  Release();
  if (allocator_ == nullptr || compressor_ == nullptr || process_ == nullptr) return false;
  kxNavDataReader reader(data, size);
  mesh_ = LoadMeshPart(reader);
  if (mesh_ == nullptr) return false;

  int32_t tileCount = 0;
  dtTileCacheParams params;
  if (!reader.ReadI32(tileCount) || tileCount < 0 || !reader.Read(&params, sizeof params) ||
      !AreTileCacheParamsUsable(params, tileCount)) {
    Release();
    return false;
  }
  tileCache_ = dtAllocTileCache();
  if (tileCache_ == nullptr || dtStatusFailed(tileCache_->init(&params, allocator_, compressor_, process_))) {
    Release();
    return false;
  }
  for (int32_t i = 0; i < tileCount; ++i) {
    uint32_t unused = 0;
    uint32_t tileSize = 0;
    const uint8_t* source = nullptr;
    if (!reader.ReadU32(unused) || !reader.ReadU32(tileSize) || tileSize < kLayerHeaderSize ||
        (source = reader.Take(tileSize)) == nullptr) {
      Release();
      return false;
    }
    // The tile cache owns the copy once the tile is added.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM));
    if (copy == nullptr) {
      Release();
      return false;
    }
    std::memcpy(copy, source, tileSize);
    if (!IsNavLayerDataValid(copy, tileSize) ||
        dtStatusFailed(tileCache_->addTile(copy, static_cast<int>(tileSize), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(copy);
      Release();
      return false;
    }
  }
  return true;
}

void kxRcNavMeshTempObstacle::Release() {
  dtFreeTileCache(tileCache_);
  tileCache_ = nullptr;
  dtFreeNavMesh(mesh_);
  mesh_ = nullptr;
}

void kxRcNavMeshTempObstacle::DebugDraw() const {
  if (mesh_ != nullptr) DrawGroundPolygons(*mesh_);
  if (tileCache_ == nullptr) return;
  for (int i = 0; i < tileCache_->getObstacleCount(); ++i) {
    const dtTileCacheObstacle* ob = tileCache_->getObstacle(i);
    if (ob->state == DT_OBSTACLE_EMPTY) continue;
    const float* p = ob->cylinder.pos;
    float colour[4];
    ObstacleColour(ob->state, colour);
    kxSphere(kxRecastNavigation::NavToGame(zokxVector3(p[0], p[1], p[2])),
             kxRecastNavigation::NavToGameScale(ob->cylinder.radius))
        .DebugDraw(colour);
  }
}

void kxRcNavMeshTempObstacle::SetOffMeshConnections(const kxNavOffMeshConnections* block) {
  if (process_ != nullptr) process_->SetOffMeshConnections(block);
}

void kxRcNavMeshTempObstacle::Update() {
  if (tileCache_ != nullptr && mesh_ != nullptr) tileCache_->update(kUpdateStep, mesh_);
}

namespace {

// The most tiles one obstacle may lie over; a real one lies over a few.
constexpr double kMostObstacleTiles = 4096.0;

// Whether the tiles the cache walks for an obstacle (its bounds in tile
// units, as the cache reckons them) are few enough to walk, and their
// numbers ints: the tile size of a damaged file can be so small that the
// cache would walk billions of tiles for one obstacle.
bool ObstacleTilesWalkable(const dtTileCacheParams& params, const float* pos, float radius) {
  const double tw = static_cast<double>(params.width) * params.cs, th = static_cast<double>(params.height) * params.cs;
  if (!(tw > 0.0) || !(th > 0.0) || !(radius >= 0.0f)) return false;
  const double x0 = (pos[0] - radius - params.orig[0]) / tw, x1 = (pos[0] + radius - params.orig[0]) / tw;
  const double z0 = (pos[2] - radius - params.orig[2]) / th, z1 = (pos[2] + radius - params.orig[2]) / th;
  const double limit = 1 << 30;
  for (double v : {x0, x1, z0, z1})
    if (!(std::fabs(v) < limit)) return false;
  return (x1 - x0 + 2.0) * (z1 - z0 + 2.0) <= kMostObstacleTiles;
}

}  // namespace

int64_t kxRcNavMeshTempObstacle::AddObstacle(const zokxVector3& position, float radius, float height) {
  if (tileCache_ == nullptr) return -1;
  const zokxVector3 p = kxRecastNavigation::GameToNav(position);
  const float pos[3] = {p.x, p.y, p.z};
  const float navRadius = kxRecastNavigation::GameToNavScale(radius);
  if (!ObstacleTilesWalkable(*tileCache_->getParams(), pos, navRadius)) return -1;
  dtObstacleRef ref = 0;
  if (dtStatusFailed(tileCache_->addObstacle(pos, navRadius, kxRecastNavigation::GameToNavScale(height), &ref)))
    return -1;
  return static_cast<int64_t>(ref);
}

void kxRcNavMeshTempObstacle::RemoveObstacle(int64_t reference) {
  if (tileCache_ == nullptr || reference < 0) return;
  tileCache_->removeObstacle(static_cast<dtObstacleRef>(reference));
}
