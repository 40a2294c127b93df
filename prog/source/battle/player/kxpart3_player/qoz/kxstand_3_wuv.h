#pragma once
// The Stand WUV of the fighter of id 16: it floats nearer its owner, looks
// at the opponent with its head only, reads its motion parameters from its
// matchup file and knows the held move "3qoz_kigatukanaiStSpm" and the
// placement decorator "3qoz_settingPosSkillFireLimitDeco".

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_3_WUV : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_3_WUV(kxCharacterManager& manager);
  kxStand_3_WUV();

  bool LoadCommonParams() override;
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

 private:
  void Construct();
};
