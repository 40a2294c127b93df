#pragma once
// The Stand fighter WAZ. What stands here is its own gauge cancel, which
// it registers over the Stand style's; the rest of the fighter joins this
// class.

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_4_WAZ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_4_WAZ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_4_WAZ() = default;

  // The Stand style's actions, then the gauge cancel (141) that may also
  // break out of the fighter's own connected throw.
  void RegisterActions(kxPlayer* opponent) override;
};
