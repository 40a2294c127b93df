#pragma once
// The Stand fighter XAW. The class registry knows it by this class;
// the rest of the fighter joins it.

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_3_XAW : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_3_XAW(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_3_XAW() = default;
};
