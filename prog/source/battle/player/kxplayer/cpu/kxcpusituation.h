#pragma once
// What the CPU controller knows of the current frame when it picks a row:
// the distance band, the opponent's state and the condition keys that hold.

#include <cstdint>

#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "std/zokxvector.h"

// Hashes of condition keys, in the order they were appended; a key may occur
// more than once.
using kxCpuKeyList = zokxVector<uint32_t>;

class kxCpuSituation {
 public:
  // In the Reset state.
  kxCpuSituation();

  // Band "NEAR", opponent state "NEUTRAL", no keys.
  void Reset();

  kxHashedName band;
  kxHashedName opponentState;
  kxCpuKeyList keys;
};
