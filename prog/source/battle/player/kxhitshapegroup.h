#pragma once
// A fighter's hit-shape group records (what the attack armed in each group
// kind does), and the builders that fill a character's attach sets from a
// hit-box parameter record: one registered collision component per shape,
// every shape of a set with the record's result id, groups, mask, priority
// and passes.

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxdamageattribute.h"
#include "math/kxcollisioncomponent.h"
#include "std/zokxstring.h"

struct kxDamageParamRow;

// One hit-shape group: the damage spec of the attack armed in that kind,
// the attack's name and the duel frame at which the spec was last set (-1
// without a duel manager). The kind of a group is also the source kind of
// the hit records built from it.
struct kxHitShapeGroup {
  kxDamageSpec spec;
  zokxString name;
  int32_t frameStamp = -1;

  // Spec back to its reset values ("none", row -1, rates 1.0, flag word 1)
  // and the name emptied.
  void Reset();

  // The full attribute set of a damage spec: when its 64-bit attack-kind
  // word is not 0, the attack-kind table's entry for the word's low 32 bits
  // (a kind outside the table gives nothing), together with its explicit
  // set.
  static void GetFlags(const kxDamageSpec& spec, kxFlagSet128* out);
  // The throw test: the row exists and the set has Throw or the row is of
  // kind 7.
  static bool MatchesFlags(const kxFlagSet128& attributes, const kxDamageParamRow* row);
  // The row exists and is of kind 19 (17); the set is not read.
  static bool IsKind19(const kxFlagSet128& attributes, const kxDamageParamRow* row);
  static bool IsKind17(const kxFlagSet128& attributes, const kxDamageParamRow* row);
};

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
