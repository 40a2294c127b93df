#pragma once
// Literal collision-group words for the shape tables of the characters
// that build their hit shapes by side (the Stand, the horse): a group set
// written as its four words, and the groups and mask of one shape set for
// sides 0 and 1.

#include <cstdint>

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
