#pragma once
// The Stand fighter of character id 79. Its HUD meter shows how much is left
// of its effect on the opponent (status condition 52).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_X_WWW : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_X_WWW(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_X_WWW() = default;

  // Set while its power-up runs.
  int32_t poweredUp = 0;
};
