#pragma once
// The tiled navigation mesh with a tile cache (data kind 2): Detour mesh
// tiles plus the compressed layers they were built from, so that temporary
// cylinder obstacles can be added and removed and the touched tiles rebuilt
// by Update. The tile cache works with three helpers of its own: a linear
// allocator over one fixed buffer, a compressor that stores bytes as they
// are, and the mesh process that gives rebuilt polygons their areas, flags
// and off-mesh connections.

#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <cstdint>

#include "math/kxrcnavmesh.h"
#include "math/zokxvector.h"

// The tile cache's scratch memory: one buffer handed out front to back and
// taken back whole by reset.
class kxNavLinearAllocator : public dtTileCacheAlloc {
 public:
  static constexpr size_t kCapacity = 32000;

  // The buffer comes from the navigation library's permanent allocation.
  kxNavLinearAllocator();
  ~kxNavLinearAllocator() override;
  kxNavLinearAllocator(const kxNavLinearAllocator&) = delete;
  kxNavLinearAllocator& operator=(const kxNavLinearAllocator&) = delete;

  // Keeps the largest top seen so far and starts again from the bottom.
  void reset() override;
  // The memory at the top, or null when the buffer is missing or the
  // request does not fit.
  void* alloc(size_t size) override;
  // Nothing: memory comes back only with reset.
  void free(void*) override {}

  size_t GetCapacity() const { return capacity_; }
  size_t GetTop() const { return top_; }
  size_t GetHighWaterMark() const { return high_; }

 private:
  uint8_t* buffer_ = nullptr;
  size_t capacity_ = 0;
  size_t top_ = 0;
  size_t high_ = 0;
};

// Tile-cache layers stored as they are: the "compressed" form is the input.
class kxNavPassThroughCompressor : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  // Both copy the input when it fits the output and report its size; input
  // that does not fit (or a negative size) fails with nothing written.
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

// The hooks of the mesh process. The area hook may rewrite the area of a
// polygon of the tile cache's walkable area (63); the default sets it to 0.
// The flags hook gives a polygon its flags from its area; the default sets
// them to 1 and returns 1.
using kxNavAreaFn = void (*)(uint8_t* area);
using kxNavFlagsFn = int (*)(uint8_t area, uint16_t* flags);
// Null restores the default.
void kxNavAreaHook(kxNavAreaFn hook);
void kxNavFlagsHook(kxNavFlagsFn hook);

class kxNavMeshProcess : public dtTileCacheMeshProcess {
 public:
  // Areas and flags of every rebuilt polygon through the hooks, then the
  // off-mesh connections of the block (none until a block is set).
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
  // Takes the block's arrays and its count (clamped to 0 .. kMax); null
  // clears them.
  void SetOffMeshConnections(const kxNavOffMeshConnections* block);

 private:
  const kxNavOffMeshConnections* block_ = nullptr;
  const float* verts_ = nullptr;
  const float* radii_ = nullptr;
  const uint16_t* flags_ = nullptr;
  const uint8_t* areas_ = nullptr;
  const uint8_t* directions_ = nullptr;
  const uint32_t* userIds_ = nullptr;
  int32_t count_ = 0;
};

class kxRcNavMeshTempObstacle : public kxRcNavMesh {
 public:
  kxRcNavMeshTempObstacle();
  ~kxRcNavMeshTempObstacle() override;

  bool Load(const void* data, size_t size) override;
  void Release() override;
  // The ground polygons, then every obstacle in use as a wire sphere
  // coloured by its state.
  void DebugDraw() const override;
  void SetOffMeshConnections(const kxNavOffMeshConnections* block) override;
  dtNavMesh* GetNavMesh() override { return mesh_; }
  const dtNavMesh* GetNavMesh() const override { return mesh_; }

  // Rebuilds the tiles that obstacle requests touched (time step 0.1);
  // nothing without a tile cache and a mesh.
  void Update();
  // A cylinder at a game position with a game radius and height; its
  // reference, or -1 without a tile cache or when the cache refuses it.
  int64_t AddObstacle(const zokxVector3& position, float radius, float height);
  // Nothing without a tile cache or for a negative reference.
  void RemoveObstacle(int64_t reference);

  dtTileCache* GetTileCache() { return tileCache_; }
  const kxNavLinearAllocator* GetAllocator() const { return allocator_; }

 private:
  kxNavLinearAllocator* allocator_;
  kxNavPassThroughCompressor* compressor_;
  kxNavMeshProcess* process_;
  dtTileCache* tileCache_ = nullptr;
  dtNavMesh* mesh_ = nullptr;
};
