#pragma once
// The second horseback fighter of source group 7 (character id 102). Its
// HUD meter shows the corpse items it holds (items of kind 0 of its item
// stock).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_P_PPP : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_P_PPP(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_P_PPP() = default;

  // Set while its power-up mode runs.
  int32_t powerUpActive = 0;
};
