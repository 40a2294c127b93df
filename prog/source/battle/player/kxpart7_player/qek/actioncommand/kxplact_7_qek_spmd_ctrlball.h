#pragma once
// The ball decorator (key "7qek_ctrl_ball"): the wrapped move takes
// "UseBallNum" balls out of the holsters while it runs and, with
// "EnableBallDraw", leaves the hand balls as its motion shows them.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_SPMD_CtrlBall : public kxPlAct_SpecialMove_Decorator {
 public:
  kxPlAct_7_QEK_SPMD_CtrlBall(kxPlayer* owner, kxPlAct_SpecialMove* inner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_7_QEK* qek = nullptr;
  int32_t useBallNum = 0;
  int32_t enableBallDraw = 0;
};
