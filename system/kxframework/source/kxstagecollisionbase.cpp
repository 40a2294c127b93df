#include "kxstagecollisionbase.h"

#include "kxkernelmemory.h"
#include "kxstagebaseclump.h"
#include "math/kxcollisionpolygon.h"
#include "model/zokxclump.h"
#include "model/zokxhitmodel.h"

namespace {

// Stage meshes live on heap 1 with the rest of the stage's static data.
constexpr int32_t kStageHeap = 1;

// Readies a clump for a build: its Update places it and refreshes its hit
// models; clearing the placed flag makes its next Update place it again.
const kxHitModelList* PrepareClump(kxStageBaseClump* clump) {
  if (clump == nullptr) return nullptr;
  clump->Update();
  clump->matrixSet = 0;
  return kxGetStageClumpHitModels(*clump);
}

}  // namespace

const kxHitModelList* kxGetStageClumpHitModels(const kxStageBaseClump& clump) {
  return clump.clump != nullptr ? &clump.clump->GetHitModels() : nullptr;
}

kxStageCollisionBase::~kxStageCollisionBase() { Release(); }

template <class BuildFn>
bool kxStageCollisionBase::BuildMesh(const kxHitModelList* list, BuildFn build) {
  if (list == nullptr || list->empty()) return false;
  zokxScopedHeapId heap(kStageHeap);
  if (polygon_ == nullptr) polygon_ = kxNew<kxCollisionPolygon>();
  if (polygon_ == nullptr) return false;
  build(*polygon_);
  for (const zokxHitModel* model : *list) {
    if (model != nullptr && model->chunkName != nullptr) {
      name_ = model->chunkName;
      break;
    }
  }
  return true;
}

int32_t kxStageCollisionBase::BuildWithCells(int32_t id, const kxHitModelList* list, int32_t nx, int32_t ny,
                                             int32_t nz) {
  const bool built = BuildMesh(list, [&](kxCollisionPolygon& mesh) {
    if (nx > 0 && ny > 0 && nz > 0) {
      mesh.BuildWithCellCounts(id, list, nx, ny, nz);
    } else {
      mesh.BuildAdaptive(id, list);
    }
  });
  return built ? 1 : 0;
}

int32_t kxStageCollisionBase::BuildAdaptive(int32_t id, const kxHitModelList* list) {
  return BuildWithCells(id, list, 0, 0, 0);
}

int32_t kxStageCollisionBase::Build(int32_t id, const kxHitModelList* list) {
  const bool built = BuildMesh(list, [&](kxCollisionPolygon& mesh) { mesh.Build(id, list); });
  return built ? 1 : 0;
}

int32_t kxStageCollisionBase::BuildFromClump(int32_t id, kxStageBaseClump* clump, int32_t nx, int32_t ny, int32_t nz) {
  return BuildWithCells(id, PrepareClump(clump), nx, ny, nz);
}

int32_t kxStageCollisionBase::BuildFromClumpAdaptive(int32_t id, kxStageBaseClump* clump) {
  return BuildFromClump(id, clump, 0, 0, 0);
}

int32_t kxStageCollisionBase::BuildFromClumpDefault(int32_t id, kxStageBaseClump* clump) {
  return Build(id, PrepareClump(clump));
}

void kxStageCollisionBase::Release() {
  if (polygon_ != nullptr) {
    zokxScopedHeapId heap(kStageHeap);
    kxDelete(polygon_);
    polygon_ = nullptr;
  }
  state = 1;
}
