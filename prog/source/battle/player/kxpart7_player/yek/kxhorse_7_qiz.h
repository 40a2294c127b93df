#pragma once
// The horse of the fighter 7_YEK (character id 89). It knows its rider as
// that fighter, shows the rider's corpse bits in its own condition flags,
// and keeps its alternate stirrup parts off while it plays the watching,
// cancel, guard and appeal animations.

#include <cstdint>

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"

class kxPlayer_7_YEK;

class kxHorse_7_QIZ : public kxCharacter_Horse {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxHorse_7_QIZ(kxCharacterManager& manager) : kxCharacter_Horse(manager) {}

  void GetConditionFlags(uint32_t* flags) const override;
  // The base keeps its rider; a rider of the fighter's class is also kept
  // typed.
  void SetRider(kxPlayer_HorsebackStyle* rider) override;
  bool UseAltStirrupParts() const override;

  kxPlayer_7_YEK* GetTypedRider() const { return typedRider; }

  kxPlayer_7_YEK* typedRider = nullptr;
};
