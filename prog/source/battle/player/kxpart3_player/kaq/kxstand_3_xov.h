#pragma once
// The Stand XOV. The rest of the Stand joins this class with its fighter;
// other fighters' hit rules already tell its hits apart by this class.

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_3_XOV : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_3_XOV(kxCharacterManager& manager) : kxCharacter_Stand(manager) {}
  kxStand_3_XOV() = default;
};
