#pragma once
// The counter attack out of a guard (id 142): animation 290 for 50 of the
// heart-heat gauge.

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlAct_GaugeGuardAtk : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmCounter = 290;

  kxPlAct_GaugeGuardAtk(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // The counter animation and the gauge it costs.
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  float gaugeCost = 50.0f;
};
