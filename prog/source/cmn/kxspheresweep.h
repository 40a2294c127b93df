#pragma once
// Sphere sweeps shared by battle code: the time two moving spheres first
// touch, and a sweep of a moving sphere through the stage's collision meshes.

#include <cstdint>

#include "kxstagecollisionbase.h"
#include "math/kxcollisiongeometry.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"

// A sphere moving over one step: displacement, start centre, radius.
struct kxSweepSphere {
  zokxVector3 motion;
  zokxVector3 centre;
  float radius;
};

using kxStageCollisionMeshList = zokxVector<kxStageCollisionBase*>;

// Fraction of the step at which the spheres first touch; 0 when they overlap
// at the start, -1 when they do not touch during the step.
float SphereContactTime(const kxSweepSphere& a, const kxSweepSphere& b);

// Sweep against every primitive of every enabled mesh; returns the first
// entry's time.
float SweepSphereThroughMeshes(kxCollisionHitList* list, const kxSweepSphere& sphere,
                               const kxStageCollisionMeshList& meshes);
// Sweep against primitives whose first group word shares a bit with the mask.
float SweepSphereThroughMeshesMasked(kxCollisionHitList* list, const kxSweepSphere& sphere,
                                     const kxStageCollisionMeshList& meshes, int32_t groupMask);

// Merges two time-ordered lists into `out`: up to eight entries, nearest
// first, `earlier`'s entry first on equal times; the count rises for every
// entry taken while it is below 7.
void kxMergeSweepHits(kxCollisionHitList* out, const kxCollisionHitList& earlier, const kxCollisionHitList& later);
