#pragma once
// Decorator "startAnmSelect": the move's start animation is the first entry
// of its "SelectAnmList" children that fits the strength of the button, the
// owner's (or its Stand's) position and the chosen states; without a fit it
// is the animation the move had when the list was read.

#include "std/zokxvector.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_StartAnmSelect : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_StartAnmSelect(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  // Entry flags: strength bits 1 light, 2 medium, 4 heavy, 8 the fourth
  // button; the owner on the ground 0x10 or in the air 0x20, its Stand on
  // the ground 0x40 or in the air 0x80; 0x100 test the move's attack flag
  // 0x100 against 0x200; 0x1000 the owner's animation must be the entry's
  // previous one.
  static constexpr uint32_t kOwnerGround = 0x10, kOwnerAir = 0x20, kStandGround = 0x40, kStandAir = 0x80;
  static constexpr uint32_t kCheckGroupEx1 = 0x100, kGroupEx1On = 0x200, kCheckBeforeAnm = 0x1000;
  struct Entry {
    int32_t anmId = 0;
    uint32_t flags = 0;
    int32_t beforeAnmId = 0;
  };

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The strength bit of the button the move runs with (of the computer's
  // choice for a computer-controlled owner); 0 for other buttons.
  uint32_t CurrentStrengthBit() const;
  bool Fits(const Entry& entry) const;

  zokxVector<Entry> entries;
  int32_t defaultAnmId = 0;
};
