#pragma once
// The Stand fighter of character id 34. Its HUD meter shows the corpse
// items it holds (items of kind 0 of its item stock).
// The rest of the fighter joins this class.

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_7_JOZ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_7_JOZ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_7_JOZ() = default;
};
