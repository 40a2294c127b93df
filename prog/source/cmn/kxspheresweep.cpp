#include "cmn/kxspheresweep.h"

#include "math/kxcollisionpolygon.h"
#include "math/kxshapes.h"

namespace {

float Sweep(kxCollisionHitList* list, const kxSweepSphere& sphere, const kxStageCollisionMeshList& meshes,
            const kxTriangleFilter& filter) {
  list->Clear();
  const kxSphere query(sphere.centre, sphere.radius);
  for (const kxStageCollisionBase* mesh : meshes) {
    if (mesh == nullptr || mesh->enabled == 0) continue;  // switched-off parts are skipped
    const kxCollisionPolygon* polygon = mesh->GetPolygon();
    if (polygon == nullptr) continue;
    kxCollisionHitList found;
    SweepSphereMesh(&found, query, sphere.motion, polygon, &filter);
    const kxCollisionHitList sofar = *list;
    kxMergeSweepHits(list, sofar, found);
  }
  return list->entries[0].time;
}

}  // namespace

float SphereContactTime(const kxSweepSphere& a, const kxSweepSphere& b) {
  return kxSphere::SweepSphere(kxSphere(a.centre, a.radius), a.motion, kxSphere(b.centre, b.radius), b.motion);
}

void kxMergeSweepHits(kxCollisionHitList* out, const kxCollisionHitList& earlier, const kxCollisionHitList& later) {
  out->Clear();
  int32_t i = 0, j = 0;
  for (int32_t n = 0; n < kxCollisionHitList::kEntryCount; ++n) {
    const bool haveI = i < kxCollisionHitList::kEntryCount && kxCollisionHitList::Holds(earlier.entries[i]);
    const bool haveJ = j < kxCollisionHitList::kEntryCount && kxCollisionHitList::Holds(later.entries[j]);
    if (!haveI && !haveJ) break;
    if (haveI && (!haveJ || earlier.entries[i].time <= later.entries[j].time)) {
      out->entries[n] = earlier.entries[i++];
    } else {
      out->entries[n] = later.entries[j++];
    }
    if (out->count < kxCollisionHitList::kMaxCount) ++out->count;
  }
}

float SweepSphereThroughMeshes(kxCollisionHitList* list, const kxSweepSphere& sphere,
                               const kxStageCollisionMeshList& meshes) {
  return Sweep(list, sphere, meshes, kxTriangleFilter(0xFFFFFFFFu, 0u));
}

float SweepSphereThroughMeshesMasked(kxCollisionHitList* list, const kxSweepSphere& sphere,
                                     const kxStageCollisionMeshList& meshes, int32_t groupMask) {
  return Sweep(list, sphere, meshes, kxTriangleFilter(static_cast<uint32_t>(groupMask), 0u));
}
