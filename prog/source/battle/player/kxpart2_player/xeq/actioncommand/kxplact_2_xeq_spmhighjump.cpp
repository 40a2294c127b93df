#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmhighjump.h"

#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_XEQ_SPMHighJump, "kxPlAct_2_XEQ_SPMHighJump", kxPlAct_SpecialMove);

kxPlAct_2_XEQ_SPMHighJump::kxPlAct_2_XEQ_SPMHighJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_SPM_HiJump(owner, manager, name, priority) {}

bool kxPlAct_2_XEQ_SPMHighJump::Ctrl() {
  kxPlAct_SPM_HiJump::Ctrl();
  kxPlayer_2_XEQ* xeq = IsKindOf<kxPlayer_2_XEQ>(owner);
  if (xeq == nullptr) return true;
  // Whole frames since the action began (the manager's clock in 1/3000 s).
  if (manager->GetFrameCounter().wholeFrames > takeOffFrames && !(xeq->GetMovement().verticalSpeed > 0.0f)) {
    xeq->StartFlying();
    manager->RequestAction(kPlActNut, 0);
  }
  return true;
}
