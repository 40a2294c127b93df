#pragma once
// The fighter of character id 92. What stands here is what its HUD meter
// reads: the flight gauge.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "battle/player/damage/kxclampedgauge.h"

class kxPlayer_3_VUZ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_3_VUZ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_3_VUZ() = default;

  kxClampedGauge flightGauge{100.0f, 0.0f, 100.0f};
};
