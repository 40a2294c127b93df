#pragma once
// The ball condition (key "7qek_require_ball"): the wrapped move starts
// only with at least "RequireBallNum" balls in the holsters.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_SPMD_RequireBall : public kxPlAct_SpecialMove_Decorator {
 public:
  kxPlAct_7_QEK_SPMD_RequireBall(kxPlayer* owner, kxPlAct_SpecialMove* inner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_7_QEK* qek = nullptr;
  int32_t requireBallNum = 0;
};
