#pragma once
// The framework's navigation object: it loads prebuilt navigation data of
// one of two kinds (a plain tiled Detour mesh, or a tiled mesh with a tile
// cache that accepts temporary cylinder obstacles), switches polygon flags
// by area or by off-mesh connection, draws the mesh for debugging and
// converts between game and navigation coordinates.
//
// Game positions are in game units with z up; navigation positions are in
// units 100 times larger with y up: game (x, y, z) is navigation
// (0.01 x, 0.01 z, -0.01 y).

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourStatus.h>

#include <cstddef>
#include <cstdint>

#include "math/kxrcnavmeshsolo.h"
#include "math/kxrcnavmeshtempobstacle.h"
#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxmap.h"

class kxRecastNavigation {
 public:
  static constexpr uint32_t kKindSolo = 1;
  static constexpr uint32_t kKindTempObstacle = 2;
  static constexpr uint32_t kVersion = 1;
  static constexpr int kMaxAreaPolys = 256;

  // Kind and version of the last data given to Load.
  struct Header {
    uint32_t kind = 0;
    uint32_t version = 0;
  };

  kxRecastNavigation();
  virtual ~kxRecastNavigation();
  kxRecastNavigation(const kxRecastNavigation&) = delete;
  kxRecastNavigation& operator=(const kxRecastNavigation&) = delete;

  // Loads a block of `size` bytes. A block shorter than its header or of a
  // version other than 1 fails before the current mesh is touched; after
  // that the current mesh is released and the mesh of the kind loads (an
  // unknown kind leaves no current mesh). Any failure returns false with
  // nothing of the new mesh left.
  bool Load(const void* data, size_t size);
  void Release();
  void DebugDraw() const;
  void SetOffMeshConnections(const kxNavOffMeshConnections* block);
  dtNavMesh* GetNavMesh();
  const dtNavMesh* GetNavMesh() const;
  const Header& GetHeader() const { return header_; }
  // Kind 1 makes the plain mesh current, any other non-zero kind the
  // tile-cache mesh; nothing is loaded. Kind 0 changes nothing.
  void SelectMesh(uint32_t kind);

  // Forwarded to the tile-cache mesh whichever mesh is current.
  void Update();
  int64_t AddObstacle(const zokxVector3& position, float radius, float height);
  void RemoveObstacle(int64_t reference);

  // Polygon flags of every polygon of the current mesh, or of those whose
  // area (low 6 bits of the area-and-type byte) is `area`.
  void SetPolyFlags(uint16_t flags);
  void SetAreaPolyFlags(uint8_t area, uint16_t flags);
  void AddPolyFlags(uint16_t flags);
  void AddAreaPolyFlags(uint8_t area, uint16_t flags);
  // Writes the references of the polygons of an area (at most
  // kMaxAreaPolys) and returns their number.
  int GetAreaPolys(uint8_t area, dtPolyRef* refs) const;

  // Rebuilds the index of the current mesh's off-mesh connections that are
  // linked to the mesh: their polygon references, and each by user id.
  void BuildOffMeshIndex();
  // ORs the flags into / clears them from the polygon of the connection with
  // the user id. An unknown user id changes nothing and reports an invalid
  // parameter; otherwise Detour's answer.
  dtStatus EnableOffMeshConnection(uint32_t userId, uint16_t flags);
  dtStatus DisableOffMeshConnection(uint32_t userId, uint16_t flags);
  // A debug arc between the end points of every indexed connection whose
  // polygon flags share a bit with `flags`.
  void DrawOffMeshConnections(uint16_t flags) const;
  const zokxList<dtPolyRef>& GetOffMeshPolys() const { return offMeshPolys_; }

  // Hands the navigation library allocation and release functions that go
  // through the engine's current heap; RemoveAllocator gives it back its own.
  static void InstallAllocator();
  static void RemoveAllocator();

  // Coordinate conversions.
  static zokxVector3 GameToNav(const zokxVector3& v) { return {0.01f * v.x, 0.01f * v.z, -0.01f * v.y}; }
  static void GameToNav(float& x, float& y, float& z);
  // (x, z, -y), scaled by 0.01 when `scale` is 1.
  static zokxVector3 GameToNav(const zokxVector3& v, int scale);
  static zokxVector3 NavToGame(const zokxVector3& v) { return {100.0f * v.x, -100.0f * v.z, 100.0f * v.y}; }
  // (x, -z, y), scaled by 100 when `scale` is 1.
  static zokxVector3 NavToGame(const zokxVector3& v, int scale);
  static float GameToNavScale(float length) { return 0.01f * length; }
  static zokxVector3 GameToNavScale(const zokxVector3& v) { return {0.01f * v.x, 0.01f * v.y, 0.01f * v.z}; }
  static float NavToGameScale(float length) { return 100.0f * length; }
  static zokxVector3 NavToGameScale(const zokxVector3& v) { return {100.0f * v.x, 100.0f * v.y, 100.0f * v.z}; }

  kxRcNavMeshSolo& GetSoloMesh() { return solo_; }
  kxRcNavMeshTempObstacle& GetTempObstacleMesh() { return tempObstacle_; }

 private:
  // Calls fn(tile, poly index, poly ref base) for every polygon of the
  // current mesh.
  template <class Fn>
  void ForEachPoly(Fn&& fn) const;
  dtStatus ChangeOffMeshFlags(uint32_t userId, uint16_t set, uint16_t clear);

  kxRcNavMesh* current_ = nullptr;
  kxRcNavMeshSolo solo_;
  kxRcNavMeshTempObstacle tempObstacle_;
  Header header_;
  zokxList<dtPolyRef> offMeshPolys_;
  zokxMap<uint32_t, dtPolyRef> offMeshByUserId_;
};

// Installs the navigation entries of the framework's service hooks: the
// allocator at start-up, the framework's navigation object, and their
// removal at shutdown.
void kxInstallNavigationHooks();
