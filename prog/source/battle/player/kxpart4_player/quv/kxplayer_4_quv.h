#pragma once
// The fighter of character id 81, whose mechanics live in her hair. What
// stands here is what other fighters read of it: its stand-hair mode and
// its white hair (the revival has happened this round).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_4_QUV : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_4_QUV(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_4_QUV() = default;

  int32_t standHairMode = 0;
  int32_t whiteHair = 0;
};
