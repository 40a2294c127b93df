#pragma once
// The team fighter of character id 93. What stands here is what its HUD
// meter reads: the aging gauge and the aging level (3 is the top level).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "battle/player/damage/kxclampedgauge.h"

class kxPlayer_5_WOJ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_5_WOJ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_5_WOJ() = default;

  int32_t agingLevel = 1;
  // Set while its string holds the opponent (the string bind, action 42,
  // lasts as long).
  int32_t stringHold = 0;
  kxClampedGauge agingGauge{0.0f, 0.0f, 100.0f};
};
