#pragma once
// The Stand WIJ02, the second on the WIJ base.

#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"

class kxStand_4_WIJ02 : public kxStand_4_WIJ_Base {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_4_WIJ02(kxCharacterManager& manager) : kxStand_4_WIJ_Base(manager) {}
  kxStand_4_WIJ02() = default;
};
