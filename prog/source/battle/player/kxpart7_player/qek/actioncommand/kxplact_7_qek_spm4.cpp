#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm4.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_SPM4, "kxPlAct_7_QEK_SPM4", kxPlAct_SpecialMove_Horseback);

kxPlAct_7_QEK_SPM4::kxPlAct_7_QEK_SPM4(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove_Horseback(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

bool kxPlAct_7_QEK_SPM4::IsExecutable(int32_t buttonKind) {
  if (qek == nullptr || qek->GetReadyBallCount() < 2) return false;
  return kxPlAct_SpecialMove_Horseback::IsExecutable(buttonKind);
}

void kxPlAct_7_QEK_SPM4::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Horseback::Begin(previousId, previous);
  if (qek != nullptr) qek->AddEventCondition(GetButtonStrength());
}

bool kxPlAct_7_QEK_SPM4::Ctrl() {
  kxPlAct_SpecialMove_Horseback::Ctrl();
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
