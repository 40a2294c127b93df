#pragma once
// The fighter of character id 37, who can revive once by its destiny. What
// stands here is what other fighters read of it: whether it has revived
// (its powered state).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_5_WIQ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_5_WIQ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_5_WIQ() = default;

  int32_t revived = 0;
};
