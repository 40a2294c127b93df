#pragma once
// The navigation meshes behind kxRecastNavigation: an abstract Detour mesh
// that loads one block of prebuilt navigation data, and the pieces the two
// kinds share (the bounded reader of the block, the tile check, the debug
// drawing of the ground polygons).
//
// Navigation data, one contiguous block in the machine's byte order:
//   u32 kind (1 plain tiled mesh, 2 tiled mesh with tile cache), u32 version
//   (1), i32 mesh tile count, 28 bytes of Detour mesh parameters, then per
//   tile a u32 tile reference (not 0), a u32 size (not 0) and that many bytes
//   of Detour tile data. Kind 2 goes on with an i32 compressed tile count, 52
//   bytes of tile-cache parameters and per tile a u32 (unused), a u32 size
//   (not 0) and that many bytes of tile-cache tile data.
// Every count and size is checked against the bytes present before use,
// and the table sizes of the parameters against what a 32-bit polygon or
// tile reference can address before Detour allocates for them.

#include <cstddef>
#include <cstdint>

class dtNavMesh;
struct dtNavMeshParams;
struct dtTileCacheParams;

// Off-mesh connections handed to a tile-cache mesh (the caller keeps the
// block): end points in navigation units, radii, flags, areas, directions
// and user ids, and the number in use (at most kMax).
struct kxNavOffMeshConnections {
  static constexpr int kMax = 128;
  float verts[kMax * 6];
  float radii[kMax];
  uint16_t flags[kMax];
  uint8_t areas[kMax];
  uint8_t directions[kMax];
  uint32_t userIds[kMax];
  int32_t count;
};

// Reads fixed-size fields from a block of known length; every read past the
// end fails and leaves the output untouched.
class kxNavDataReader {
 public:
  kxNavDataReader(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  bool Read(void* out, size_t bytes);
  bool ReadU32(uint32_t& out) { return Read(&out, sizeof out); }
  bool ReadI32(int32_t& out) { return Read(&out, sizeof out); }
  // The next `bytes` bytes without copying them, or null when fewer remain.
  const uint8_t* Take(size_t bytes);
  size_t Remaining() const { return size_ - offset_; }
  void Seek(size_t offset) { offset_ = offset <= size_ ? offset : size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
};

class kxRcNavMesh {
 public:
  // Offset of the mesh tile count: after the kind and the version.
  static constexpr size_t kMeshPartOffset = 8;

  kxRcNavMesh() = default;
  virtual ~kxRcNavMesh() = default;
  kxRcNavMesh(const kxRcNavMesh&) = delete;
  kxRcNavMesh& operator=(const kxRcNavMesh&) = delete;

  // Loads the whole block (kind and version already checked by the caller);
  // any failure releases what was built and returns false.
  virtual bool Load(const void* data, size_t size) = 0;
  virtual void Release() = 0;
  virtual void Tick() {}
  virtual void DebugDraw() const {}
  virtual void SetOffMeshConnections(const kxNavOffMeshConnections* block) = 0;
  virtual dtNavMesh* GetNavMesh() = 0;
  virtual const dtNavMesh* GetNavMesh() const = 0;

  // Whether a Detour tile's header and every count, index and range inside
  // it fit the tile's `size` bytes; `tile` must be 4-byte aligned.
  static bool IsTileDataValid(const uint8_t* tile, size_t size);
  // Whether Detour can make the tables these parameters size: at least one
  // tile (and no fewer than the `tileCount` the block adds) and one polygon
  // per tile, with tile and polygon bits that leave a 32-bit reference the
  // 10 salt bits Detour requires. Detour allocates before it checks.
  static bool AreMeshParamsUsable(const dtNavMeshParams& params, int32_t tileCount);
  // The same for a tile cache: its tiles as above, and no more obstacles
  // than its 16-bit obstacle index reaches.
  static bool AreTileCacheParamsUsable(const dtTileCacheParams& params, int32_t tileCount);

 protected:
  // Creates and initialises a Detour mesh from the reader's mesh part and
  // adds its tiles (copies owned by the mesh). Null on any failure, with
  // everything it made freed.
  static dtNavMesh* LoadMeshPart(kxNavDataReader& reader);
  // Draws the detail triangles of every ground polygon in game coordinates.
  static void DrawGroundPolygons(const dtNavMesh& mesh);
};
