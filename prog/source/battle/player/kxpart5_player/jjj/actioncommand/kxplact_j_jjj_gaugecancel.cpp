#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_gaugecancel.h"

#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_J_JJJ_GaugeCancel, "kxPlAct_J_JJJ_GaugeCancel", kxPlAct_GaugeCancell);

kxPlAct_J_JJJ_GaugeCancel::kxPlAct_J_JJJ_GaugeCancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_GaugeCancel_Stand(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_J_JJJ>(owner)) {}

void kxPlAct_J_JJJ_GaugeCancel::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GaugeCancel_Stand::Begin(previousId, previous);
  // The style's reset looks at the Stand's current state only; a state
  // change still pending would start the attack after the cancel.
  if (fighter == nullptr || fighter->IsStandOut()) return;
  kxStand_K_KKK* stand = kxReplayStandOf(fighter);
  if (stand == nullptr) return;
  const zokxString& pending = stand->GetRequestedStandState();
  if (pending != "Atk" && pending != "SpecialMove") return;
  stand->ReturnToIdleState(0);
  stand->GetActionManager().RequestFallOrFallback();
  stand->motionFollow = 1;
  stand->actionOn = 1;
  stand->follow = 1;
}
