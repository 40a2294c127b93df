#pragma once
// The Stand XIW of fighter JOZ (character id 62): out, it stands at
// (20, 50, 10) from its owner; it knows only the idle actions.

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_7_XIW : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_7_XIW(kxCharacterManager& manager);
  kxStand_7_XIW();
  ~kxStand_7_XIW() override;

  void RegisterActions(kxPlayer* opponent) override;

 private:
  void Construct();
};
