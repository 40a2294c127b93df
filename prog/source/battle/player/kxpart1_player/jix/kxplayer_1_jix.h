#pragma once
// The fighter of character id 7, a Ripple-style fighter. Its Ripple
// defence loop ("1jix_rippleDefLpSpm") keeps its guard power whole while it
// runs, and its hold decorator ("1jix_holdDeco") keeps a move going only
// while the button stays held and the gauge lasts. The eighth special
// move weighs heavier in its combos.

#include <cstdint>

#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"

class kxPlayer_1_JIX : public kxPlayer_RippleStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_1_JIX(kxCharacterManager& manager);
  kxPlayer_1_JIX() = default;

  void RegisterActions(kxPlayer* opponent) override;
  void ResetMoveState() override;
  // While the Ripple defence runs a guarded blow takes no guard power; the
  // chip damage still applies.
  void ScaleGuardDamage(float* value) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  // The style's decorators first.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void OnEvent(const kxEventRecord* event) override { kxPlayer_RippleStyle::OnEvent(event); }

  bool IsGuardGaugeProtected() const { return rippleDefence != 0; }

  // 1 while the Ripple defence move runs.
  int32_t rippleDefence = 0;
};
