#pragma once
// The Stand fighter FFF. The rest of the fighter joins this class; the
// absorb condition and other fighters' hit rules already know it by this
// class.

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_F_FFF : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_F_FFF(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_F_FFF() = default;
};
