#pragma once
// The stage object list as the collision code sees it: pointers to the
// stage's collision parts in order (null entries allowed), and the world
// positions of the stage's start points (index 0 for side 0). The stage
// code creates one part per collidable stage object, fills the vectors and
// owns the parts; the stage volume, the stage sweeps and the start placement
// only read them.

#include "kxstagecollisionbase.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"

class kxStageObjectList {
 public:
  zokxVector<kxStageCollisionBase*> parts;
  zokxVector<zokxVector3> starts;
};
