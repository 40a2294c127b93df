#pragma once
// The two Stands WIJ01 and WIJ02 on their common base. The rest of the
// Stands joins these classes with their fighters; other fighters' hit rules
// already tell their hits apart by these classes.

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_4_WIJ_Base : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_4_WIJ_Base(kxCharacterManager& manager) : kxCharacter_Stand(manager) {}
  kxStand_4_WIJ_Base() = default;
};

class kxStand_4_WIJ01 : public kxStand_4_WIJ_Base {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_4_WIJ01(kxCharacterManager& manager) : kxStand_4_WIJ_Base(manager) {}
  kxStand_4_WIJ01() = default;
};
