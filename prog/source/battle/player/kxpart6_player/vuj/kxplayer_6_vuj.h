#pragma once
// The Stand fighter of character id 23. What stands here is what its HUD
// meter reads: the seal mask of its limbs (bits 1 and 2 are shown).
// The rest of the fighter joins this class.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_6_VUJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_6_VUJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_6_VUJ() = default;

  int32_t sealMask = 0;
};
