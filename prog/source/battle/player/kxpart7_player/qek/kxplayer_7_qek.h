#pragma once
// The fighter of character id 4. What stands here is what its HUD meter
// reads: its mode flag, the gauge shown outside the mode, the mode's count
// against its total, and the stocks it may still use.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "battle/player/damage/kxclampedgauge.h"

class kxPlayer_7_QEK : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_7_QEK(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_7_QEK() = default;

  // The stocks left to use: stocks minus used ones, minus the reserved ones
  // unless the current action is 114 or 115; never below 0.
  int32_t GetUsableStockCount() const;

  int32_t modeFlag = 0;
  kxClampedGauge modeGauge{0.0f, 0.0f, 100.0f};
  int32_t modeCount = 0;
  int32_t modeTotal = 0;
  int32_t stockCount = 0;
  int32_t usedCount = 0;
  int32_t reservedCount = 0;
};
