#pragma once
// Jump preparation of a special move (id 15): the take-off animation, then
// the jump (id 9) in the direction the lever (or the computer) chose: up,
// or front or back by the upward diagonal and the facing side.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_Jmp_Prepare : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kTakeOffAnimation = 105;  // PL_ANM_BAS_NUT_JUMP

  kxPlAct_SPM_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  int32_t GetJumpDirection() const override { return direction; }

  int32_t direction = 1;  // 0 front, 1 up, 2 back
};
