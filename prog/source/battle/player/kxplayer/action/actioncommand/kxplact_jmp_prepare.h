#pragma once
// The take-off (id 10): the fighter crouches for the jump and fixes its
// direction from the lever (up-back jumps backward, up-forward forward,
// up straight up), then jumps at the animation's end.

#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"

class kxPlAct_Jmp_Prepare : public kxPlAct_Jmp {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  // The jump direction of a lever code (-1 for one that is not up).
  int32_t DirectionOfInput(int32_t code) const;

  // The direction the start test read from the lever.
  int32_t inputDirection = kUp;
};
