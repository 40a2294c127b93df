#pragma once
// The revolver fighter's meter (character id 8): six bullets that follow
// the loaded count, the last loaded one (or the reload text) looping while
// the reload counter runs, six chamber icons, the reload animation while a
// reload move runs, and the guard notice the fighter calls when a guard
// arrives with four bullets loaded.

#include <cstdint>

#include "battle/ui/char/kxuibattlechar.h"

class kxUiBattleChar_5_JOQ : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 16;
  enum Part : int32_t { kReload = 2, kFirstBullet = 3, kFirstChamber = 9, kGuardDown = 15 };
  static constexpr int32_t kBullets = 6;
  // A reloading bullet loops from this frame to its end.
  static constexpr int32_t kReloadLoopFrame = 3;
  static constexpr int32_t kComboSound = 77;
  // The heart-heat gauge's slots for the first guard of a combo and the
  // later ones.
  static constexpr int32_t kFirstGuardSlot = 1;
  static constexpr int32_t kLaterGuardSlot = 4;
  // The battle direction kind during which a guard without a combo counts
  // as the first.
  static constexpr int32_t kComboDirectionKind = 12;
  static constexpr int32_t kGuardSealCondition = 56;

  kxUiBattleChar_5_JOQ();

  // The guard notice of `side`'s fighter: the meter's "down" part (unless
  // condition 56 holds the fighter), then, on the side's heart-heat gauge,
  // slot 1 with sound 77 for the first guard of the opponent's combo and
  // slot 4 (unless it still plays) for the later ones.
  static void NotifyGuard(int32_t side);

  int32_t IsComboNoticed() const { return comboNotice_; }

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;

  int32_t lastLoaded_ = 0;
  int32_t lastChambers_ = 0;
  int32_t lastReload_ = 0;
  int32_t comboNotice_ = 0;
};
