#pragma once
// The fighter of character id 32. What stands here is what other fighters
// read of it: whether its timed HHA mode runs.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_5_ZAJ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_5_ZAJ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_5_ZAJ() = default;

  int32_t hhaActive = 0;
};
