#include "model/zokxhitmodel.h"

#include "memory/zokxmemory.h"
#include "model/zokxchunkmodelhit.h"
#include "tgbin/zokxtgbindocument.h"

zokxHitModel::zokxHitModel(const zokxChunkModelHit* hit) {
  if (hit == nullptr) return;
  data = hit->hitMesh;
  chunkName = hit->entry != nullptr ? hit->entry->GetName() : nullptr;
}

uint32_t zokxHitModel::Register(kxHitModelList* list) {
  owner = list;
  enabled = 1;
  if (list == nullptr) return 0;
  list->push_back(this);
  return static_cast<uint32_t>(list->size());
}

void zokxHitModel::Unregister() {
  if (owner != nullptr) owner->Remove(this);
}

void zokxHitModel::SetMatrix(const zokxMatrix44& m) {
  world = m;
  zokxMatrix44::Invert(m, worldToModel);
}

void kxHitModelList::Remove(zokxHitModel* record) {
  for (auto it = begin(); it != end(); ++it) {
    if (*it == record) {
      erase(it);
      return;
    }
  }
}

zokxVector3 TransformHitPoint(const zokxMatrix44& world, const float point[4]) {
  zokxVector4 out;
  zokxMatrix44::TransformVector4(world, out, zokxVector4(point[0], point[1], point[2], point[3]));
  return zokxVector3(out.x / out.w, out.y / out.w, out.z / out.w);
}

void GetHitTriangleBounds(const zokxMatrix44& world, const zokxModelHitTriangle& triangle, zokxVector3& min,
                          zokxVector3& max) {
  const zokxVector3 a = TransformHitPoint(world, triangle.v0);
  const zokxVector3 b = TransformHitPoint(world, triangle.v1);
  const zokxVector3 c = TransformHitPoint(world, triangle.v2);
  zokxVector3::Min(a, min, b);
  zokxVector3::Min(min, min, c);
  zokxVector3::Max(a, max, b);
  zokxVector3::Max(max, max, c);
}

uint32_t kxHitModelList::GetBounds(zokxVector3& min, zokxVector3& max) const {
  constexpr float kFloatMax = 3.4028235e+38f;
  min.Set(kFloatMax, kFloatMax, kFloatMax);
  max.Set(-kFloatMax, -kFloatMax, -kFloatMax);
  uint32_t count = 0;
  for (const zokxHitModel* model : *this) {
    if (model == nullptr || model->data == nullptr) continue;
    const zokxModelHitData& data = *model->data;
    for (uint32_t g = 0; g < data.partCount; ++g) {
      const zokxModelHitGroup& group = data.parts[g];
      for (uint32_t t = 0; t < group.triangleCount; ++t) {
        zokxVector3 lo, hi;
        GetHitTriangleBounds(model->world, group.triangles[t], lo, hi);
        zokxVector3::Min(lo, min, min);
        zokxVector3::Max(hi, max, max);
        ++count;
      }
    }
  }
  min.Set(min.x - 1.0f, min.y - 1.0f, min.z - 1.0f);
  max.Set(max.x + 1.0f, max.y + 1.0f, max.z + 1.0f);
  return count;
}

zokxClumpHitLists::~zokxClumpHitLists() {
  hitModels.clear();
  for (zokxStlAllocator*& object : owned) {
    zokxDestroy(object);
    object = nullptr;
  }
  owned.clear();
}
