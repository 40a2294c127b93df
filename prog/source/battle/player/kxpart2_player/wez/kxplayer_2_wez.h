#pragma once
// The fighter of character id 3, a Ripple-style fighter. What stands here
// is what its HUD meter reads: a stock gauge whose whole units the meter
// shows.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"

class kxPlayer_2_WEZ : public kxPlayer_RippleStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_2_WEZ(kxCharacterManager& manager) : kxPlayer_RippleStyle(manager) {}
  kxPlayer_2_WEZ() = default;

  kxStockGauge stockGauge;
};
