#pragma once
// A side-step off the duel axis started as a special move: an owned
// side-step action, made on the first start, runs the move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_AxisMove;

class kxPlAct_SPM_AxisMove : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_SPM_AxisMove() override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool CtrlInterFrame() override;
  bool IsExecutable(int32_t button) override;
  // "startAnmID" and "moveDircType" only.
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlAct_AxisMove* sideStep = nullptr;
  int32_t sideStepStartAnimationId = 0;
  int32_t moveDirectionType = 0;
};
