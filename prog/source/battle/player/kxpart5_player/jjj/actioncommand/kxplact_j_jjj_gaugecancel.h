#pragma once
// The gauge cancel of the JJJ fighter (id 141): the Stand style's gauge
// cancel; then, while the Stand is not out, a KKK Stand whose attack or
// special move was asked for but has not begun is stopped before it does.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"

class kxPlayer_J_JJJ;

class kxPlAct_J_JJJ_GaugeCancel : public kxPlAct_GaugeCancel_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_J_JJJ_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  // The owner as the JJJ fighter (null for another class).
  kxPlayer_J_JJJ* fighter;
};
