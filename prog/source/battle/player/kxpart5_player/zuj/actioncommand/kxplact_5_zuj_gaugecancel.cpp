#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_gaugecancel.h"

#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZUJ_GaugeCancel, "kxPlAct_5_ZUJ_GaugeCancel", kxPlAct_GaugeCancell);

kxPlAct_5_ZUJ_GaugeCancel::kxPlAct_5_ZUJ_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_GaugeCancel_Stand(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {
  if (owner != nullptr) owner->GetConstParam().Find("execGCCsmGaugeZovidad", zovidadConsumption);
}

float kxPlAct_5_ZUJ_GaugeCancel::GetGaugeCost() const {
  if (zuj != nullptr && zuj->IsZovidad()) return zovidadConsumption;
  return kxPlAct_GaugeCancel_Stand::GetGaugeCost();
}
