#include "math/kxrecastnavigation.h"

#include <recastnavigation/DetourAlloc.h>

#include "kxdebugdraw.h"
#include "kxfwservicehooks.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"

namespace {

// The navigation library's memory comes from the engine's current heap.
void* NavAlloc(size_t size, dtAllocHint) { return zokxMemAllocKind4(size, __FILE__, __LINE__); }

void NavFree(void* memory) { zokxDelete(memory); }

// Off-mesh connection arcs: green.
constexpr uint32_t kOffMeshArcColour = 0x00FF00FFu;

kxRecastNavigation* CreateNavigation() { return kxNew<kxRecastNavigation>(); }

void DestroyNavigation(kxRecastNavigation* navigation) { kxDelete(navigation); }

}  // namespace

kxRecastNavigation::kxRecastNavigation() = default;

kxRecastNavigation::~kxRecastNavigation() {
  offMeshByUserId_.clear();
  offMeshPolys_.clear();
}

bool kxRecastNavigation::Load(const void* data, size_t size) {
  kxNavDataReader reader(data, size);
  Header header;
  if (!reader.ReadU32(header.kind) || !reader.ReadU32(header.version)) return false;
  header_ = header;
  if (header.version != kVersion) return false;
  if (current_ != nullptr) current_->Release();
  current_ = nullptr;
  if (header.kind == kKindSolo) {
    current_ = &solo_;
  } else if (header.kind == kKindTempObstacle) {
    current_ = &tempObstacle_;
  } else {
    return false;
  }
  return current_->Load(data, size);
}

void kxRecastNavigation::Release() {
  if (current_ != nullptr) current_->Release();
}

void kxRecastNavigation::DebugDraw() const {
  if (current_ != nullptr) current_->DebugDraw();
}

void kxRecastNavigation::SetOffMeshConnections(const kxNavOffMeshConnections* block) {
  if (current_ != nullptr) current_->SetOffMeshConnections(block);
}

dtNavMesh* kxRecastNavigation::GetNavMesh() { return current_ != nullptr ? current_->GetNavMesh() : nullptr; }

const dtNavMesh* kxRecastNavigation::GetNavMesh() const {
  return current_ != nullptr ? static_cast<const kxRcNavMesh*>(current_)->GetNavMesh() : nullptr;
}

void kxRecastNavigation::SelectMesh(uint32_t kind) {
  if (kind == 0) return;
  header_.kind = kind;
  current_ = kind == kKindSolo ? static_cast<kxRcNavMesh*>(&solo_) : &tempObstacle_;
}

void kxRecastNavigation::Update() { tempObstacle_.Update(); }

int64_t kxRecastNavigation::AddObstacle(const zokxVector3& position, float radius, float height) {
  return tempObstacle_.AddObstacle(position, radius, height);
}

void kxRecastNavigation::RemoveObstacle(int64_t reference) { tempObstacle_.RemoveObstacle(reference); }

template <class Fn>
void kxRecastNavigation::ForEachPoly(Fn&& fn) const {
  const dtNavMesh* mesh = GetNavMesh();
  if (mesh == nullptr) return;
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (tile == nullptr || tile->header == nullptr) continue;
    const dtPolyRef base = mesh->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) fn(tile->polys[i], base | static_cast<dtPolyRef>(i));
  }
}

void kxRecastNavigation::SetPolyFlags(uint16_t flags) {
  dtNavMesh* mesh = GetNavMesh();
  ForEachPoly([&](const dtPoly&, dtPolyRef ref) { mesh->setPolyFlags(ref, flags); });
}

void kxRecastNavigation::SetAreaPolyFlags(uint8_t area, uint16_t flags) {
  dtNavMesh* mesh = GetNavMesh();
  ForEachPoly([&](const dtPoly& poly, dtPolyRef ref) {
    if (poly.getArea() == area) mesh->setPolyFlags(ref, flags);
  });
}

void kxRecastNavigation::AddPolyFlags(uint16_t flags) {
  dtNavMesh* mesh = GetNavMesh();
  ForEachPoly([&](const dtPoly& poly, dtPolyRef ref) { mesh->setPolyFlags(ref, poly.flags | flags); });
}

void kxRecastNavigation::AddAreaPolyFlags(uint8_t area, uint16_t flags) {
  dtNavMesh* mesh = GetNavMesh();
  ForEachPoly([&](const dtPoly& poly, dtPolyRef ref) {
    if (poly.getArea() == area) mesh->setPolyFlags(ref, poly.flags | flags);
  });
}

int kxRecastNavigation::GetAreaPolys(uint8_t area, dtPolyRef* refs) const {
  int count = 0;
  ForEachPoly([&](const dtPoly& poly, dtPolyRef ref) {
    if (poly.getArea() == area && count < kMaxAreaPolys) refs[count++] = ref;
  });
  return count;
}

void kxRecastNavigation::BuildOffMeshIndex() {
  offMeshPolys_.clear();
  // Connections of an earlier mesh must not answer for this one.
  offMeshByUserId_.clear();
  const dtNavMesh* mesh = GetNavMesh();
  if (mesh == nullptr) return;
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (tile == nullptr || tile->header == nullptr) continue;
    for (int k = 0; k < tile->header->offMeshConCount; ++k) {
      const dtOffMeshConnection& con = tile->offMeshCons[k];
      if (tile->polys[con.poly].firstLink == DT_NULL_LINK) continue;  // not linked to the mesh
      const dtPolyRef ref = mesh->encodePolyId(tile->salt, static_cast<unsigned>(t), con.poly);
      offMeshPolys_.push_back(ref);
      offMeshByUserId_[con.userId] = ref;
    }
  }
}

dtStatus kxRecastNavigation::ChangeOffMeshFlags(uint32_t userId, uint16_t set, uint16_t clear) {
  const auto it = offMeshByUserId_.find(userId);
  dtNavMesh* mesh = GetNavMesh();
  if (it == offMeshByUserId_.end() || mesh == nullptr) return DT_FAILURE | DT_INVALID_PARAM;
  unsigned short flags = 0;
  const dtStatus status = mesh->getPolyFlags(it->second, &flags);
  if (dtStatusFailed(status)) return status;
  return mesh->setPolyFlags(it->second, static_cast<unsigned short>((flags | set) & ~clear));
}

dtStatus kxRecastNavigation::EnableOffMeshConnection(uint32_t userId, uint16_t flags) {
  return ChangeOffMeshFlags(userId, flags, 0);
}

dtStatus kxRecastNavigation::DisableOffMeshConnection(uint32_t userId, uint16_t flags) {
  return ChangeOffMeshFlags(userId, 0, flags);
}

void kxRecastNavigation::DrawOffMeshConnections(uint16_t flags) const {
  const dtNavMesh* mesh = GetNavMesh();
  if (mesh == nullptr) return;
  for (const dtPolyRef ref : offMeshPolys_) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) continue;
    if ((poly->flags & flags) == 0) continue;
    const int index = static_cast<int>(poly - tile->polys) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshConCount) continue;
    const float* p = tile->offMeshCons[index].pos;
    kxDebugDrawArc(NavToGame(zokxVector3(p[0], p[1], p[2])), NavToGame(zokxVector3(p[3], p[4], p[5])),
                   kOffMeshArcColour);
  }
}

void kxRecastNavigation::InstallAllocator() { dtAllocSetCustom(&NavAlloc, &NavFree); }

void kxRecastNavigation::RemoveAllocator() { dtAllocSetCustom(nullptr, nullptr); }

void kxRecastNavigation::GameToNav(float& x, float& y, float& z) {
  const zokxVector3 v = GameToNav(zokxVector3(x, y, z));
  x = v.x;
  y = v.y;
  z = v.z;
}

zokxVector3 kxRecastNavigation::GameToNav(const zokxVector3& v, int scale) {
  const zokxVector3 r(v.x, v.z, -v.y);
  return scale == 1 ? GameToNavScale(r) : r;
}

zokxVector3 kxRecastNavigation::NavToGame(const zokxVector3& v, int scale) {
  const zokxVector3 r(v.x, -v.z, v.y);
  return scale == 1 ? NavToGameScale(r) : r;
}

void kxInstallNavigationHooks() {
  kxFwServiceHooks hooks = kxGetFwServiceHooks();
  hooks.installNavigationCallbacks = &kxRecastNavigation::InstallAllocator;
  hooks.removeNavigationCallbacks = &kxRecastNavigation::RemoveAllocator;
  hooks.createNavigation = &CreateNavigation;
  hooks.destroyNavigation = &DestroyNavigation;
  kxSetFwServiceHooks(&hooks);
}
