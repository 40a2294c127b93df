#pragma once
// The Stand XIQ of the XAW fighter (companion id 44): it knows only its
// idle actions and the button-mash super attack "3xiq_hha".

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_3_XIQ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_3_XIQ(kxCharacterManager& manager);
  kxStand_3_XIQ();

  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;

 private:
  void Construct();
};
