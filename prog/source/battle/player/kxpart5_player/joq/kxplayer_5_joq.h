#pragma once
// The revolver fighter of character id 8. What stands here is what its HUD
// meter reads (the six chambers with their states, 1 lit; the cylinder's
// loaded count and reload counter; the action ids of its reload moves) and
// its gauge test, which turns a guard's gauge gain into the meter's guard
// notice while four bullets are loaded.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "std/zokxvector.h"

class kxPlayer_5_JOQ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kChamberCount = 6;
  // The gauge kind of a guard's gain and the command the HUD is told of.
  static constexpr int32_t kGuardGaugeKind = 3;
  static constexpr int32_t kGuardCommand = 15;

  struct Chamber {
    int32_t state = 0;
  };
  struct Cylinder {
    int32_t loadedCount = 0;
    int32_t reloadCounter = 0;
  };

  explicit kxPlayer_5_JOQ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_5_JOQ() = default;

  // A positive guard gain (kind 3) with four bullets loaded, outside a time
  // stop of the side: the meter's guard notice, the HUD told of command 15,
  // and the amount taken off instead of added; then the base test.
  int32_t AddGauge(float amount, int32_t kind) override;

  Chamber chambers[kChamberCount];
  Cylinder cylinder;
  zokxVector<int32_t> reloadMoveIds;
};
