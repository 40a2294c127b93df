#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_provoke_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Provoke_Stand, "kxPlAct_7_YEK02_Provoke_Stand", kxPlAct_Provoke);
kxPlAct_7_YEK02_Provoke_Stand::kxPlAct_7_YEK02_Provoke_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_Provoke(owner, manager, name, priority), player(kxPppOf(owner)) {}

void kxPlAct_7_YEK02_Provoke_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  ChooseAnms();
  kxPppHideIfUnanimated(player, startAnm, &companionHidden);
  kxPlAct_Provoke::Begin(previousId, previous);
}

void kxPlAct_7_YEK02_Provoke_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPppShowAgain(player, &companionHidden);
  kxStand_V_VVV* companion = kxPppCompanionOf(player);
  if (stateManager.IsState("lp") && companion != nullptr) {
    companion->follow = 1;
    companion->motionFollow = 1;
    if (!player->KeepsCompanionOut()) {
      companion->RequestStandState("NoDisp");
    } else {
      companion->SetDirectionOnDuelAxis(player->GetFacing(), 1, 1);
      companion->UpdateFacing(0);
      companion->standOffset = companion->standOffsetDefault;
      companion->ResetPosition(1);
    }
  }
  kxPlAct_Provoke::End(nextId, next);
}
