#pragma once
// Sweep of a moving sphere through one stage collision mesh: the query that
// the game's sphere sweeps run per mesh, and the hit list it fills.

#include <cstdint>

#include "math/zokxvector.h"

struct kxSweepHit {
  float time;           // fraction of the step, -1 when empty
  zokxVector3 contact;  // contact vector
  void* object;         // primitive's owner
  int32_t value;
  int32_t id;  // -1 when empty
};

// Contacts sorted by time, nearest first. Eight entries are kept; the count
// stops at 7 even when all eight hold contacts.
struct kxSweepHitList {
  static constexpr int32_t kEntryCount = 8;
  static constexpr int32_t kMaxCount = 7;
  int32_t count;
  kxSweepHit entries[kEntryCount];

  void Clear();
  // An entry holds a contact when its time is not negative.
  static bool Holds(const kxSweepHit& hit) { return hit.time >= 0.0f; }
};

// A primitive with group words (a, b) passes when (maskA & a) != 0 or
// (maskB & b) != 0.
struct kxSweepGroupFilter {
  int32_t maskA;
  int32_t maskB;
};

struct kxSweepQuerySphere {
  zokxVector3 centre;
  float radius;
};

class kxCollisionPolygon;

// Clears the list, tests every primitive of the grid cells around the sweep
// that passes the filter and inserts each contact with time >= 0 in time
// order. Returns the first entry's time (-1 when nothing was hit).
using kxSweepMeshQueryFn = float (*)(kxSweepHitList* list, const kxSweepQuerySphere& sphere, const zokxVector3& motion,
                                     const kxCollisionPolygon* mesh, const kxSweepGroupFilter& filter);
float kxSweepMeshQuery(kxSweepHitList* list, const kxSweepQuerySphere& sphere, const zokxVector3& motion,
                       const kxCollisionPolygon* mesh, const kxSweepGroupFilter& filter);
// The collision layer installs its grid query here; without one every query
// finds nothing.
void kxSetSweepMeshQuery(kxSweepMeshQueryFn query);
