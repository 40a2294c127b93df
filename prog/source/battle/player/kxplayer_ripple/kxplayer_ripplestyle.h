#pragma once
// The Ripple style: fighters who charge the Ripple. The style action
// (action 112, "Ripple") is a charging pose that fills the heart-heat gauge
// while the style button is held; a special move wrapped in the "ripple"
// decorator and started with the style button spends gauge and marks every
// attack the fighter makes while it runs with the Ripple attribute.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_RippleStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  // The style action's id, name, priority and HUD command number.
  static constexpr int32_t kStyleActionId = 112;
  static constexpr int32_t kStyleActionPriority = 6;
  static constexpr int32_t kStyleHudCommand = 1005;

  explicit kxPlayer_RippleStyle(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_RippleStyle() = default;

  void RegisterActions(kxPlayer* opponent) override;
  // While a charged move runs every hit record carries the Ripple bit.
  void AdjustAttackRecord(kxDamageInfo* record) override;
  // The player's decorators first; "ripple" only when they know the key not.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // The charged look: a blue body flash fading out.
  void StartArmedGlow();

  // 1 from the begin of a charged Ripple move until that move ends.
  int32_t rippleCharged = 0;
};
