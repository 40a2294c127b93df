#pragma once
// The plain tiled navigation mesh (data kind 1): one Detour mesh whose tiles
// come whole from the navigation data.

#include "math/kxrcnavmesh.h"

class kxRcNavMeshSolo : public kxRcNavMesh {
 public:
  kxRcNavMeshSolo() = default;
  ~kxRcNavMeshSolo() override;

  bool Load(const void* data, size_t size) override;
  void Release() override;
  void DebugDraw() const override;
  // A plain mesh takes its off-mesh connections from its tiles only.
  void SetOffMeshConnections(const kxNavOffMeshConnections*) override {}
  dtNavMesh* GetNavMesh() override { return mesh_; }
  const dtNavMesh* GetNavMesh() const override { return mesh_; }

 private:
  dtNavMesh* mesh_ = nullptr;
};
