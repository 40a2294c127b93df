#pragma once
// Marks a move of the P_PPP companion as its special move: the companion
// leaves its owner's side ("SpecialMove") when a chain of its special
// moves begins and comes back when the chain ends in an action that is no
// special move. With "precedenceLand" the companion stands again as soon as
// it lands.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxStand_V_VVV;

class kxPlAct_V_VVV_SPMD_Performer : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_V_VVV_SPMD_Performer(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool IsExecutable(int32_t button) override { return CallInnerIsExecutable(button); }
  bool ReadParameters(const cmnXmlElement* element) override;

  kxStand_V_VVV* companion = nullptr;
  int32_t precedenceLand = 0;
};
