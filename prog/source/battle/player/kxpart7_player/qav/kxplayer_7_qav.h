#pragma once
// The fighter of character id 39. What stands here is what its HUD meter
// reads: the charge (300 full), the level, the ready flag, the full
// trigger (the meter clears it once it showed it) and the kind of the
// action it prepares (1 hides the charge bars; 2, 4 and 8 are named).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_7_QAV : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_7_QAV(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_7_QAV() = default;

  int32_t charge = 0;
  int32_t level = 0;
  int32_t ready = 0;
  int32_t fullTrigger = 0;
  int32_t actionKind = 0;
};
