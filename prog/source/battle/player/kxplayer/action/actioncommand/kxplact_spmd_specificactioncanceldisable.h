#pragma once
// Decorator "specificActionCancelDisable": the move cannot start by
// cancelling the action whose object name is "actionName" while the
// special-move cancel is open.

#include "std/zokxstring.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_SpecificActionCancelDisable : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_SpecificActionCancelDisable(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                           const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  // False for an empty "actionName".
  bool ReadParameters(const cmnXmlElement* element) override;

  zokxString actionName;
};
