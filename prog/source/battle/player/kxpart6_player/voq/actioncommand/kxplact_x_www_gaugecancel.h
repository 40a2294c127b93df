#pragma once
// The gauge cancel of fighter WWW (action 141): the Stand-style cancel, then
// its SPM05 count is cleared and its "Dravomi" effect ends at once.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"

class kxPlayer_X_WWW;

class kxPlAct_X_WWW_GaugeCancel : public kxPlAct_GaugeCancel_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_X_WWW_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_X_WWW_GaugeCancel() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_X_WWW* voq;
};
