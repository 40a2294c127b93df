#pragma once
// The horse of the gunman of character 39 (character id 74). It knows its
// rider as that fighter and carries the rider's condition bits, with 0x40
// while the rider's automatic combo runs.

#include <cstdint>

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"

class kxPlayer_7_QAV;

class kxHorse_7_YIW : public kxCharacter_Horse {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxHorse_7_YIW(kxCharacterManager& manager) : kxCharacter_Horse(manager) {}
  ~kxHorse_7_YIW() override = default;

  // The base keeps its rider; a rider of the gunman's class is also kept
  // typed.
  void SetRider(kxPlayer_HorsebackStyle* value) override;
  // Nothing of its own until a rider is linked.
  void GetConditionFlags(uint32_t* flags) const override;

  kxPlayer_7_QAV* rider = nullptr;
};
