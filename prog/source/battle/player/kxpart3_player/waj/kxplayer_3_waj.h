#pragma once
// The Stand fighter WAJ (character id 2), whose Stand can split into
// clones. The class registry knows it by this class. What stands here is
// what other fighters read of it: whether its clones are out (set and
// cleared around the motion commands "BUNSHIN_ON" and "BUNSHIN_OFF").
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_3_WAJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_3_WAJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_3_WAJ() = default;

  int32_t bunshinActive = 0;
};
