#pragma once
// The Stand fighter of character id 30 and its Stand, which stores
// electricity. What stands here is what the fighter's HUD meter reads of the
// Stand: the electricity gauge (0 to 200), its level (0 to 4; 4 is the
// special level), whether it holds usable electricity (the bar darkens
// without) and whether its charge loop runs.
// The rest of both classes joins them.

#include <cstdint>

#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_4_KEZ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_4_KEZ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxStand_4_KEZ() = default;

  int32_t charged = 1;
  int32_t charging = 0;
  int32_t electricLevel = 0;
  kxClampedGauge electricity{50.0f, 0.0f, 200.0f};
};

class kxPlayer_4_ZUK : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_4_ZUK(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_4_ZUK() = default;

  // The fighter's Stand, typed; null until one is given.
  kxStand_4_KEZ* GetKez() const { return stand; }
  // Gives the fighter its Stand (also as the style's companion).
  void SetStand(kxStand_4_KEZ* kez) {
    stand = kez;
    kxPlayer_StandStyle::stand = kez;
  }

  kxStand_4_KEZ* stand = nullptr;
};
