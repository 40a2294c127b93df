#pragma once
// The vampire style: a fighter whose damage taken goes to its delayed life
// recovery at its own rate ("cureLifeRecoverRateVampire", 1.0 when the
// fighter has no such constant).

#include "battle/player/kxplayer.h"

class kxPlayer_VampireStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_VampireStyle(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_VampireStyle() = default;

  // Nothing for an amount of 0 or less.
  void RecoverLifeDelayed(float damage, float recoverable) override;
};
