#pragma once
// The gauge cancel of the fighter 102: its companion drops what it does
// and stands beside the fighter in its neutral. It answers the common
// gauge cancel's kind.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_GaugeCancel : public kxPlAct_GaugeCancell {
 public:
  kxPlAct_7_YEK02_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_P_PPP* player = nullptr;
};
