#pragma once
// Decorator "Hhhh02" of the fighter of id 15: the wrapped move goes along
// the duel axis turned about the vertical by "defMoveAng" degrees (or by
// "disMoveAng" while the fighters stand closer than "disEnemeyToPlayer"),
// the turn following the fighter's facing side unless "frontMoveFlg" is
// set, while the fighter keeps facing its opponent.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "math/zokxvector.h"

class kxPlAct_2_ZIV_SPMD_AxisMove : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_ZIV_SPMD_AxisMove(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  zokxVector3 moveDirection{0.0f, 0.0f, 0.0f};
  // Turns in 1/65536 of a full turn.
  int32_t defMoveAng = -1;
  int32_t disMoveAng = -1;
  // Fighters nearer than this (horizontally) turn by disMoveAng; -1 off.
  float disEnemeyToPlayer = -1.0f;
  int32_t frontMoveFlg = 0;
};
