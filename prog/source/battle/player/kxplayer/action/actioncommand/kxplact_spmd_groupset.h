#pragma once
// Decorator "groupSet": while the wrapped move runs, the owner's motions
// fire the motion events of one event group that the move's data names
// ("eventGroupID" 1 to 5, bits 256 to 4096; any other value or none is no
// group).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_GroupSet : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_GroupSet(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                        int32_t priority);
  // The word is written before the wrapped move starts, so the motion its
  // start sets already carries the group (a move without a group writes 0).
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  uint32_t eventGroupBit = 0;
};
