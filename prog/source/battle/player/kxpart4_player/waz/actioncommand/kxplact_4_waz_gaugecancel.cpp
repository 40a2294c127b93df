#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_gaugecancel.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WAZ_GaugeCancel, "kxPlAct_4_WAZ_GaugeCancel", kxPlAct_GaugeCancell);

kxPlAct_4_WAZ_GaugeCancel::kxPlAct_4_WAZ_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_GaugeCancel_Stand(owner, manager, name, priority) {}

bool kxPlAct_4_WAZ_GaugeCancel::CanStart(int32_t currentId) {
  if (!PassesStartTests(currentId)) return false;
  return !kxBattleDirectionManager::IsDirecting(-1) ||
         kxBattleDirectionManager::IsDirectionKind(kxPlAct_Throw::kDirectionKind, owner->GetSide());
}
