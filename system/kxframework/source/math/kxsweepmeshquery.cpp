#include "math/kxsweepmeshquery.h"

namespace {
kxSweepMeshQueryFn g_query = nullptr;
}

void kxSweepHitList::Clear() {
  count = 0;
  for (kxSweepHit& e : entries) e = kxSweepHit{-1.0f, zokxVector3(), nullptr, 0, -1};
}

float kxSweepMeshQuery(kxSweepHitList* list, const kxSweepQuerySphere& sphere, const zokxVector3& motion,
                       const kxCollisionPolygon* mesh, const kxSweepGroupFilter& filter) {
  if (g_query != nullptr) return g_query(list, sphere, motion, mesh, filter);
  list->Clear();
  return -1.0f;
}

void kxSetSweepMeshQuery(kxSweepMeshQueryFn query) { g_query = query; }
