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
  kxClampedGauge magnetGauge{0.0f, 0.0f, 200.0f};
};
