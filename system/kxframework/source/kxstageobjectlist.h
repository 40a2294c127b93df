#pragma once
// The stage object list as the collision code sees it: pointers to the
// stage's collision parts in order (null entries allowed). The stage code
// creates one part per collidable stage object, fills the vector and owns
// the parts; the stage volume and the stage sweeps only read them.

#include "kxstagecollisionbase.h"
#include "std/zokxvector.h"

class kxStageObjectList {
 public:
  zokxVector<kxStageCollisionBase*> parts;
};
