#pragma once
// The style fighter of character ids 96 and 98. What stands here is what
// other fighters read of it: whether its ice HHA mode runs.
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_5_VOZ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_5_VOZ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_5_VOZ() = default;

  int32_t hhaMode = 0;
};
