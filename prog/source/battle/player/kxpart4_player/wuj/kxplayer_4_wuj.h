#pragma once
// The fighter of character id 31. What stands here is what its HUD meter
// reads: the satellites' formation (1 attack, 2 defence).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_4_WUJ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_4_WUJ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_4_WUJ() = default;

  int32_t formationMode = 1;
};
