#pragma once
// The fighter of character id 87. What stands here is what its HUD meter
// reads: the magnet gauge and the magnet level (2 is the top level).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "battle/player/damage/kxclampedgauge.h"

class kxPlayer_3_VEJ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_3_VEJ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_3_VEJ() = default;

  int32_t magnetLevel = 0;
  // What its strap bind (action 41) reads: the frames it holds, the mode
  // (2 throws the bound fighter down when it is an opponent) and the
  // variant of its release effect.
  int32_t strapBindFrames = 15;
  int32_t strapMode = 0;
  int32_t strapVariant = -1;
  kxClampedGauge magnetGauge{0.0f, 0.0f, 200.0f};
};
