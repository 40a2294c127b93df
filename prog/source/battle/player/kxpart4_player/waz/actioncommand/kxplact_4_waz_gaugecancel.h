#pragma once
// The gauge cancel of the WAZ fighter (id 141): the Stand style's gauge
// cancel, which may also start while the fighter's own throw holds the
// opponent (the throw's battle direction runs from the catch to the
// throw's end); any other running direction still refuses it.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"

class kxPlAct_4_WAZ_GaugeCancel : public kxPlAct_GaugeCancel_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WAZ_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
};
