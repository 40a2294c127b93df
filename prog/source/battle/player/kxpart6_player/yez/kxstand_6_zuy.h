#pragma once
// The Stand ZUY of fighter YEZ (character id 55): out, it floats at
// (20, 50, 10) from its owner at scale 1.1; its motion commands do nothing;
// it knows the command-derived decorator "6zuy_cmdDerived".

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_6_ZUY : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxStand_6_ZUY(kxCharacterManager& manager);
  kxStand_6_ZUY();
  ~kxStand_6_ZUY() override;

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

 private:
  void Construct();
};
