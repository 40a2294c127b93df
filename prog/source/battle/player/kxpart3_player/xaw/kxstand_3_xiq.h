#pragma once
// The Stand XIQ of the XAW fighter. The class registry knows it by
// this class; the rest of the Stand joins it with its fighter.

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_3_XIQ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_3_XIQ(kxCharacterManager& manager) : kxCharacter_Stand(manager) {}
  kxStand_3_XIQ() = default;
};
