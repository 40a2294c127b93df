#pragma once
// A Stand move of the later XAW fighter that makes its owner act too
// ("4xiq_spm01Derived"): with an "ownerActID" the owner requests that
// action with the move's button and start frame as the move begins.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_4_XIQ_SPM01Derived : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_XIQ_SPM01Derived(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  int32_t ownerActId = 0;
};
