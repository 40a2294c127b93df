#pragma once
// The fighter of character id 109. What stands here is what its HUD meter
// reads: its state, shown as a frame number.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_T_TTT : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_T_TTT(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_T_TTT() = default;

  int32_t state = 0;
};
