#pragma once
// The fighter of character id 101. What stands here is what its HUD marker
// reads: the step of its countdown mark and the mark's length in frames
// (the mark on the opponent is status condition 77).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_H_HHH : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_H_HHH(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_H_HHH() = default;

  int32_t markStep = 0;
  float markLength = 0.0f;
};
