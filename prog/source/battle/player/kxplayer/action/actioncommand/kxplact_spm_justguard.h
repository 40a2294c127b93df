#pragma once
// A just guard started as a special move: an owned just-guard action, made
// on the first start, runs the move. Unless "ignoreConsumption", the move
// needs the guard power ratio of "csmGrdGaugeAmount" (above -1), else the
// fighter's just-guard consumption.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_Just_Guard;

class kxPlAct_SPM_JustGuard : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_JustGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_SPM_JustGuard() override;
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool CtrlInterFrame() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlAct_Just_Guard* justGuard = nullptr;
  int32_t ignoreConsumption = 1;
  float moveSpeed = 15.0f;
  int32_t moveCount = 8;
  int32_t justGuardStartAnimationId = 0;
  float csmGrdGaugeAmount = -1.0f;
};
