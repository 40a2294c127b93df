#pragma once
// Literal collision-group words for the shape tables of the characters
// that build their hit shapes by side (the Stand, the horse): a group set
// written as its four words, and the groups and mask of one shape set for
// sides 0 and 1.

#include <cstdint>

#include "battle/player/kxhitshapegroup.h"
#include "math/kxcollisioncomponent.h"

inline kxCollisionGroupSet kxGroupWords(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
  kxCollisionGroupSet set;
  set.words[0] = w0;
  set.words[1] = w1;
  set.words[2] = w2;
  set.words[3] = w3;
  return set;
}

struct kxSideGroupWords {
  kxCollisionGroupSet groups[2];
  kxCollisionGroupSet mask[2];
};

// The parameters of a shape set built by side: the groups and mask of
// `side` (none for a side outside 0-1).
inline kxHitBoxParam kxSideHitBoxParam(const kxSideGroupWords& words, int32_t side, int32_t count, int32_t resultId,
                                       int32_t priority, uint32_t passBits, const char* label) {
  kxHitBoxParam p;
  p.count = count;
  p.resultId = resultId;
  p.priority = priority;
  p.passBits = passBits;
  p.label = label;
  if (side == 0 || side == 1) {
    p.groups = words.groups[side];
    p.mask = words.mask[side];
  }
  return p;
}
