#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_jaq_gaugecancel.h"

#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JAQ_GaugeCancel, "kxPlAct_5_JAQ_GaugeCancel", kxPlAct_GaugeCancell);

kxPlAct_5_JAQ_GaugeCancel::kxPlAct_5_JAQ_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_GaugeCancel_Stand(owner, manager, name, priority) {}

kxStand_5_XOJ* kxPlAct_5_JAQ_GaugeCancel::GetXoj() const {
  return owner != nullptr ? IsKindOf<kxStand_5_XOJ>(owner->GetStand()) : nullptr;
}

void kxPlAct_5_JAQ_GaugeCancel::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxStand_5_XOJ* xoj = GetXoj()) xoj->BeginEnding();
  kxPlAct_GaugeCancel_Stand::Begin(previousId, previous);
}
