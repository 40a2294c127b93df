#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_performer_stand.h"

#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_SPMD_Performer_Stand, "kxPlAct_D_DDD_SPMD_Performer_Stand",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_D_DDD_SPMD_Performer_Stand::kxPlAct_D_DDD_SPMD_Performer_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                       kxPlayerActionManager* manager, const char* name,
                                                                       int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_D_DDD>(owner)) {
  float frames = 3.0f;
  if (owner != nullptr) owner->GetConstParam().Find("standRushReserveTimeCount", frames);
  reserveFrames = static_cast<int32_t>(frames);
}

void kxPlAct_D_DDD_SPMD_Performer_Stand::WatchStandRush(bool fromCtrl) {
  if (fighter == nullptr) return;
  bool holds = false;
  int32_t button = -1;
  if (kxCpuSequencer* cpu = fighter->GetCpu()) {
    int32_t delay = 0;
    holds = cpu->IsNextStep(kxPlayer_D_DDD::kStyleRushActionId, &delay) != 0 && manager->GetClockFrames() >= delay;
  } else {
    button = fighter->GetInput().FindButton(kStandRushButton, reserveFrames);
    holds = button != -1;
  }
  if (!holds || !fighter->IsCtrlEnabled()) return;
  if (fromCtrl && disableStandRush != 0) return;
  fighter->SetPendingStandRushInput(button);
}

bool kxPlAct_D_DDD_SPMD_Performer_Stand::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == 9 && precedenceLand != 0) manager->RequestAction(1, 0);
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

bool kxPlAct_D_DDD_SPMD_Performer_Stand::Ctrl() {
  WatchStandRush(true);
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_D_DDD_SPMD_Performer_Stand::CtrlInput() {
  WatchStandRush(false);
  return kxPlAct_SpecialMove_Decorator::CtrlInput();
}

bool kxPlAct_D_DDD_SPMD_Performer_Stand::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "precedenceLand", &precedenceLand);
  kxSpmData::ReadBool(element, "disbaleStandRush", &disableStandRush);
  return true;
}
