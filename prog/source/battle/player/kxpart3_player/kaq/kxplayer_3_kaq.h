#pragma once
// The Stand fighter KAQ. The class registry knows it by this class;
// the rest of the fighter joins it.

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_3_KAQ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_3_KAQ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_3_KAQ() = default;
};
