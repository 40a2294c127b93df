#include "cmn/kxspheresweep.h"

#include <algorithm>
#include <cmath>

namespace {

zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zokxVector3 Scale(const zokxVector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float Sweep(kxSweepHitList* list, const kxSweepSphere& sphere, const kxStageCollisionMeshList& meshes,
            const kxSweepGroupFilter& filter) {
  list->Clear();
  const kxSweepQuerySphere query{sphere.centre, sphere.radius};
  for (const kxStageCollisionBase* mesh : meshes) {
    if (mesh == nullptr || mesh->enabled == 0) continue;  // switched-off parts are skipped
    const kxCollisionPolygon* polygon = mesh->GetPolygon();
    if (polygon == nullptr) continue;
    kxSweepHitList found;
    kxSweepMeshQuery(&found, query, sphere.motion, polygon, filter);
    const kxSweepHitList sofar = *list;
    kxMergeSweepHits(list, sofar, found);
  }
  return list->entries[0].time;
}

}  // namespace

float SphereContactTime(const kxSweepSphere& a, const kxSweepSphere& b) {
  const zokxVector3 d = Sub(a.centre, b.centre);
  const float r = a.radius + b.radius;
  const float dd = Dot(d, d);
  if (dd <= r * r) return 0.0f;
  const zokxVector3 e = Sub(a.motion, b.motion);
  const float c = Dot(e, d);
  if (c >= 0.0f) return -1.0f;
  const float q = Dot(e, e);
  if (q == 0.0f) return -1.0f;
  const zokxVector3 p = c > -q ? Sub(d, Scale(e, c / q)) : Add(d, e);
  if (Dot(p, p) > r * r) return -1.0f;
  return (-c - std::sqrt(std::max(c * c - (dd - r * r) * q, 0.0f))) / q;
}

void kxMergeSweepHits(kxSweepHitList* out, const kxSweepHitList& earlier, const kxSweepHitList& later) {
  out->Clear();
  int32_t i = 0, j = 0;
  for (int32_t n = 0; n < kxSweepHitList::kEntryCount; ++n) {
    const bool haveI = i < kxSweepHitList::kEntryCount && kxSweepHitList::Holds(earlier.entries[i]);
    const bool haveJ = j < kxSweepHitList::kEntryCount && kxSweepHitList::Holds(later.entries[j]);
    if (!haveI && !haveJ) break;
    if (haveI && (!haveJ || earlier.entries[i].time <= later.entries[j].time)) {
      out->entries[n] = earlier.entries[i++];
    } else {
      out->entries[n] = later.entries[j++];
    }
    if (out->count < kxSweepHitList::kMaxCount) ++out->count;
  }
}

float SweepSphereThroughMeshes(kxSweepHitList* list, const kxSweepSphere& sphere,
                               const kxStageCollisionMeshList& meshes) {
  return Sweep(list, sphere, meshes, kxSweepGroupFilter{-1, 0});
}

float SweepSphereThroughMeshesMasked(kxSweepHitList* list, const kxSweepSphere& sphere,
                                     const kxStageCollisionMeshList& meshes, int32_t groupMask) {
  return Sweep(list, sphere, meshes, kxSweepGroupFilter{groupMask, 0});
}
