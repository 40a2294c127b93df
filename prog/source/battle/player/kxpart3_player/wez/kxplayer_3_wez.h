#pragma once
// The ripple fighter WEZ. The class registry knows it by this class;
// the rest of the fighter joins it.

#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"

class kxPlayer_3_WEZ : public kxPlayer_RippleStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_3_WEZ(kxCharacterManager& manager) : kxPlayer_RippleStyle(manager) {}
  kxPlayer_3_WEZ() = default;
};
