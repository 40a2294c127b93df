#pragma once
// The fighter's own "ripple" decorator: outside the Last Ripple state the
// style's; in it every start is charged and free, and neither the status
// seals nor the style seal refuse the move.

#include "battle/player/kxplayer_ripple/kxplact_spmd_ripple.h"

class kxPlayer_1_QEV;

class kxPlAct_1_QEV_SPMD_Ripple : public kxPlAct_SPMD_Ripple {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_QEV_SPMD_Ripple(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool IsExecutable(int32_t button) override;
  // A CPU fighter: its pattern of the style strength; a human one: the
  // style button, outside the Last Ripple state.
  bool ConsumesGauge(int32_t button) const override;
  bool KeepsRequestButton() const override;

  // Null when the owner is no such fighter.
  kxPlayer_1_QEV* qev = nullptr;

 private:
  bool IsLastRippleActive() const;
};
