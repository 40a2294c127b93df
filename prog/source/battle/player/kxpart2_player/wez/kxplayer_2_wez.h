#pragma once
// The fighter of character id 3. What stands here is what its HUD meter
// reads: a stock gauge whose whole units the meter shows.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "battle/player/damage/kxclampedgauge.h"

class kxPlayer_2_WEZ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_2_WEZ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_2_WEZ() = default;

  kxStockGauge stockGauge;
};
