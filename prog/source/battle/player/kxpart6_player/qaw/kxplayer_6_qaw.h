#pragma once
// The fighter of character id 97. What stands here is what its HUD meter
// reads: the bullets left (0 to 5), the power-up flag and the action ids
// of its reload moves.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "std/zokxvector.h"

class kxPlayer_6_QAW : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_6_QAW(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_6_QAW() = default;

  int32_t bulletCount = 5;
  int32_t powerUp = 0;
  zokxVector<int32_t> reloadActionIds;
};
