#pragma once
// The gauge cancel of a Stand-style fighter (id 141): the common gauge
// cancel, then an attacking Stand or a Stand special move is broken off and
// the Stand goes back to its idle beside the fighter. It keeps the common
// class's type information.
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"

class kxPlayer_StandStyle;

class kxPlAct_GaugeCancel_Stand : public kxPlAct_GaugeCancell {
 public:
  kxPlAct_GaugeCancel_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_GaugeCancel_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_StandStyle* style;
};
