#pragma once
// The Stand YAV of the YEK fighter (companion id 58): a plain Stand whose
// PL_ACT_SPM_14 status conditions never replace.

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_3_YAV : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_3_YAV(kxCharacterManager& manager);
  kxStand_3_YAV();

 private:
  void Construct();
};
