#include "math/kxrcnavmeshsolo.h"

#include <recastnavigation/DetourNavMesh.h>

kxRcNavMeshSolo::~kxRcNavMeshSolo() { Release(); }

bool kxRcNavMeshSolo::Load(const void* data, size_t size) {
  Release();
  kxNavDataReader reader(data, size);
  mesh_ = LoadMeshPart(reader);
  return mesh_ != nullptr;
}

void kxRcNavMeshSolo::Release() {
  dtFreeNavMesh(mesh_);
  mesh_ = nullptr;
}

void kxRcNavMeshSolo::DebugDraw() const {
  if (mesh_ != nullptr) DrawGroundPolygons(*mesh_);
}
