#pragma once
// The fighter of character id 99. What stands here is what its HUD meter
// reads: its meter gauge.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "battle/player/damage/kxclampedgauge.h"

class kxPlayer_A_AAA : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_A_AAA(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_A_AAA() = default;

  kxClampedGauge meterGauge{0.0f, 0.0f, 100.0f};
};
