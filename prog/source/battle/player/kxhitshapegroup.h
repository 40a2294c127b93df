#pragma once
// Builders that fill a character's attach sets from a hit-box parameter
// record: one registered collision component per shape, every shape of a
// set with the record's result id, groups, mask, priority and passes.

#include <cstdint>

#include "math/kxcollisioncomponent.h"

class kxGameActor;
class kxGameObjAttachSet;
class kxGameObjCapsuleSet;

// What a hit-box parameter record says about a set of shapes.
struct kxHitBoxParam {
  int32_t count = 0;
  int32_t resultId = 0;  // the owner kind each shape reports in its contacts
  kxCollisionGroupSet groups;
  kxCollisionGroupSet mask;
  int32_t priority = 9;
  uint32_t passBits = 0;
  const char* label = "";  // kept by the caller, not read by the builders
};

struct kxHitObbGroup {
  // Clears the set, then creates `param.count` oriented boxes at the origin
  // (unit axes, zero half extents, offset factors (0, 0, 0)) owned by
  // `owner`, which is also their user data. A count below 1 leaves the set
  // empty. Always true.
  static bool Build(kxGameObjAttachSet& set, kxGameActor* owner, const kxHitBoxParam& param, kxCollisionHitFn hit);
};

struct kxHitCapsuleGroup {
  // The capsule counterpart of the box builder, without offset factors.
  static int32_t Build(kxGameObjCapsuleSet& set, kxGameActor* owner, const kxHitBoxParam& param, kxCollisionHitFn hit);
};
