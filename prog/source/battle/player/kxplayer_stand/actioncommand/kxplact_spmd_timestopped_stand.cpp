#include "battle/player/kxplayer_stand/actioncommand/kxplact_spmd_timestopped_stand.h"

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_TimeStopped_Stand, "kxPlAct_SPMD_TimeStopped_Stand", kxPlAct_SPMD_TimeStopped);

namespace {

constexpr int32_t kAnmBasStandNut = 51;

void StopModelAnm(kxPlayer* character) {
  if (kxGameObjDraw* model = character->GetModel()) model->StopAnm();
}

}  // namespace

kxPlAct_SPMD_TimeStopped_Stand::kxPlAct_SPMD_TimeStopped_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SPMD_TimeStopped(inner, owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_SPMD_TimeStopped_Stand::OnTimeStopped() {
  if (style != nullptr && style->IsStandRush()) style->ClearStandModes();
  kxPlAct_SPMD_TimeStopped::OnTimeStopped();
  kxCharacter_Stand* stand = kxStandOf(style);
  if (stand == nullptr) return;
  if (stand->IsStandState("SpecialMove")) {
    stand->LeaveSpecialMove(0);
    stand->GetActionManager().RequestFallAndApply();
  }
  style->EnableStandFollow();
  if (style->IsStandOut() && !style->IsStandWithdrawn()) {
    stand->ChangeStandState("Nut");
    stand->SyncIdleAnimation(1);
    stand->ReturnToOwnerIfDone(1);
  } else {
    stand->ChangeStandState("NoDisp");
    stand->SetAnm(kAnmBasStandNut, 1.0f, -1, 0, 0, 0, 0);
  }
  StopModelAnm(stand);
}
