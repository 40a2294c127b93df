#pragma once
// The Stand fighter of character id 28. What stands here is what its HUD
// meter reads: the stand-power gauge.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/damage/kxclampedgauge.h"

class kxPlayer_3_QAZ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_3_QAZ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_3_QAZ() = default;

  kxClampedGauge standPower{50.0f, 0.0f, 100.0f};
};
