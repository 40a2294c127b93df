#pragma once
// The fighter of character id 24. What stands here is what its HUD meter
// reads: the flag of its bonus against the current opponent.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_3_JUQ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_3_JUQ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_3_JUQ() = default;

  // Set while the bonus against the current opponent applies.
  int32_t bonusFlag = 0;
};
