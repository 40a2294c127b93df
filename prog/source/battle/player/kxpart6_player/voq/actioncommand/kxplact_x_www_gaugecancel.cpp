#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_gaugecancel.h"

#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_X_WWW_GaugeCancel, "kxPlAct_X_WWW_GaugeCancel", kxPlAct_GaugeCancell);

kxPlAct_X_WWW_GaugeCancel::kxPlAct_X_WWW_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_GaugeCancel_Stand(owner, manager, name, priority), voq(IsKindOf<kxPlayer_X_WWW>(owner)) {}

void kxPlAct_X_WWW_GaugeCancel::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GaugeCancel_Stand::Begin(previousId, previous);
  if (voq == nullptr) return;
  voq->ClearSpm05Count();
  voq->EndDravomi(false);
}
