#pragma once
// The Stand QEW (id 95) of the fighter of id 93, its partner in Stand
// mode: a Stand floating closer and lower beside its owner (35 ahead, 50
// up) that knows the idle set and its first special move's weight.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_5_QEW : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_5_QEW(kxCharacterManager& manager);
  ~kxStand_5_QEW() override = default;

  void RegisterActions(kxPlayer* opponent) override;
};
