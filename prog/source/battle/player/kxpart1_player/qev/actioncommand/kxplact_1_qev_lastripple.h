#pragma once
// The Last Ripple ("1qev_last"): a special move that arms the fighter's
// revival and empties its gauge. It cannot start again while armed, and
// the status seals always refuse it. "recover_life" is the share of the
// maximum life (in percent) the revival gives.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_1_QEV;

class kxPlAct_1_QEV_LastRipple : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_QEV_LastRipple(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  bool ConsumesGauge(int32_t button) const override {
    (void)button;
    return true;
  }

  kxPlayer_1_QEV* player = nullptr;
};
