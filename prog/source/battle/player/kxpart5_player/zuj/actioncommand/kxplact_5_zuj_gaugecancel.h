#pragma once
// The gauge cancel of the fighter of id 20 (141): in Zovidad it costs the
// Zovidad consumption ("execGCCsmGaugeZovidad", 25 without it) instead of a
// third of the gauge.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"

class kxPlayer_5_ZUJ;

class kxPlAct_5_ZUJ_GaugeCancel : public kxPlAct_GaugeCancel_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kDefaultZovidadConsumption = 25.0f;

  kxPlAct_5_ZUJ_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  float GetGaugeCost() const override;

  kxPlayer_5_ZUJ* zuj;
  float zovidadConsumption = kDefaultZovidadConsumption;
};
