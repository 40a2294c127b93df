#pragma once
// The throw of the fighter of id 87 (action 127): the motion-event shader
// runs from the grab's first hit until the throw ends.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

class kxPlAct_3_VEJ_Throw : public kxPlAct_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VEJ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  int32_t shaderOn = 0;
};
