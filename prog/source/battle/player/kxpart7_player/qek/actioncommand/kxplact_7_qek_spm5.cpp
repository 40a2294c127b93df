#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm5.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_SPM5, "kxPlAct_7_QEK_SPM5", kxPlAct_SpecialMove_Horseback);

kxPlAct_7_QEK_SPM5::kxPlAct_7_QEK_SPM5(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove_Horseback(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

bool kxPlAct_7_QEK_SPM5::IsExecutable(int32_t buttonKind) {
  if (qek == nullptr || qek->IsRiding() == 0 || qek->GetReadyBallCount() < 2) return false;
  return kxPlAct_SpecialMove_Horseback::IsExecutable(buttonKind);
}

void kxPlAct_7_QEK_SPM5::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Horseback::Begin(previousId, previous);
  if (owner != nullptr) facing = owner->GetFacing() > 0 ? 1 : 0;
}

bool kxPlAct_7_QEK_SPM5::Ctrl() {
  if (owner != nullptr) owner->SetDirectionOnDuelAxis(facing, 0, 1);
  return kxPlAct_SpecialMove_Horseback::Ctrl();
}
