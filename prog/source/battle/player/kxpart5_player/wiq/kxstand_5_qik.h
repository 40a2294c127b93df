#pragma once
// The Stand QIK of the fighter of id 37: a plain Stand that floats closer
// beside its owner (30 ahead instead of 60) and knows only the idle set of
// actions.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_5_QIK : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_5_QIK(kxCharacterManager& manager);
  kxStand_5_QIK();
  ~kxStand_5_QIK() override = default;

  // The idle set only: the Stand follows, it never acts on its own.
  void RegisterActions(kxPlayer* opponent) override;

 private:
  void Construct();
};
