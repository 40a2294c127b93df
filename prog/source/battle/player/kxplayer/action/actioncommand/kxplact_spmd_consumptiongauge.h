#pragma once
// Decorator "gaugeCnsm": the move costs heart-heat gauge,
// "startConsumption" when it starts (unless "checkOnly") and
// "keepConsumption" every frame it runs; it may not start with less than
// the start cost unless "canExecuteWithNotEnoughGauge".

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_ConsumptionGauge : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_ConsumptionGauge(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool ConsumesGauge(int32_t button) const override { return (void)button, true; }
  bool ReadParameters(const cmnXmlElement* element) override;
  // One frame's cost.
  virtual void ConsumeKeep();

  float startConsumption = 0.0f;
  float keepConsumption = 0.0f;
  int32_t checkOnly = 0;
  int32_t canExecuteWithNotEnoughGauge = 0;
};
