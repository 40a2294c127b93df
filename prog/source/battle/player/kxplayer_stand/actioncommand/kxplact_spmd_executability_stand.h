#pragma once
// Decorator "standExecutability": the move may start only with the Stand out
// ("execType" 1), only with it in (2), or either way (3, the default). During
// stand rush the execution type is not consulted: the move may start there
// only with "bCanExecStandRushMode", which also lifts the stand-rush block
// of the action the decorator's data names.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_StandStyle;

class kxPlAct_SPMD_Executability_Stand : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kStandOnMove = 1, kStandOffMove = 2, kEitherMove = 3;

  kxPlAct_SPMD_Executability_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                   const char* name, int32_t priority);
  ~kxPlAct_SPMD_Executability_Stand() override = default;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_StandStyle* style;
  int32_t execType = kEitherMove;
  int32_t canExecInStandRush = 0;
};
