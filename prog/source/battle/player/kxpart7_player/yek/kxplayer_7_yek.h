#pragma once
// The horseback fighter of character id 88. Its HUD meter shows the corpse
// items it holds (items of kind 0 of its item stock).
// The rest of the fighter joins this class.

#include "battle/player/kxplayer.h"

class kxPlayer_7_YEK : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_7_YEK(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_7_YEK() = default;

  // The fighter's mode; the mode blocks of its parameters fill it, and until
  // they exist it stays 0. With mode 1 its summoned creature runs at once
  // after landing.
  int32_t GetModeWord() const { return modeWord; }
  int32_t modeWord = 0;
};
