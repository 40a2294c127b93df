#pragma once
// The Stand fighter of character id 27 and its Stand, which carries a
// magazine of virus capsules. What stands here is what the fighter's HUD
// meter reads: the Stand's capsule count (0 to 6), through the fighter's
// Stand accessor.
// The rest of both classes joins them.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_5_KIQ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_5_KIQ(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxStand_5_KIQ() = default;

  int32_t capsuleCount = 6;
  // Set while the Stand shows its distorted form.
  int32_t distortion = 0;
};

class kxPlayer_5_XEJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_5_XEJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_5_XEJ() = default;

  // The Stand (given through the Stand accessor) is in its distorted form;
  // false without one.
  bool IsStandDistorted() const {
    const kxStand_5_KIQ* kiq = IsKindOf<const kxStand_5_KIQ>(GetStand());
    return kiq != nullptr && kiq->distortion != 0;
  }
};
