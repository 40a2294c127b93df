#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_timestopped_stand.h"

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_SPMD_TimeStopped_Stand, "kxPlAct_P_PPP_SPMD_TimeStopped_Stand",
                      kxPlAct_P_PPP_SPMD_TimeStopped);

namespace {
constexpr int32_t kPppAnmCompanionRest = 51;
}  // namespace

void kxPlAct_P_PPP_SPMD_TimeStopped_Stand::OnTimeStopped() {
  kxPlAct_P_PPP_SPMD_TimeStopped::OnTimeStopped();
  kxStand_V_VVV* companion = kxPppCompanionOf(player);
  if (companion == nullptr) return;
  if (companion->IsStandState("SpecialMove")) {
    companion->LeaveSpecialMove(0);
    companion->GetActionManager().RequestFallAndApply();
  }
  companion->follow = 1;
  companion->motionFollow = 1;
  if (player->KeepsCompanionOut() && player->IsCompanionAppearRequestEnabled() == 0) {
    companion->ChangeStandState("Nut");
    companion->SyncIdleAnimation(1);
    companion->ResetPosition(1);
  } else {
    companion->ChangeStandState("NoDisp");
    if (companion->HasAnm(kPppAnmCompanionRest)) companion->SetAnm(kPppAnmCompanionRest, 1.0f, -1, 0, 0, 0, 0);
  }
  if (kxGameObjDraw* model = companion->GetModel()) model->StopAnm();
}
