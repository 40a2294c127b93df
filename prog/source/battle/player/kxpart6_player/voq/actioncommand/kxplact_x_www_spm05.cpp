#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm05.h"

#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_X_WWW_SPM05, "kxPlAct_X_WWW_SPM05", kxPlAct_SPM_Owner_Stand);

kxPlAct_X_WWW_SPM05::kxPlAct_X_WWW_SPM05(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_Owner_Stand(owner, manager, name, priority), voq(IsKindOf<kxPlayer_X_WWW>(owner)) {}

void kxPlAct_X_WWW_SPM05::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (voq != nullptr) ++voq->spm05UseCount;
  kxPlAct_SPM_Owner_Stand::Begin(previousId, previous);
}

bool kxPlAct_X_WWW_SPM05::Ctrl() {
  kxPlAct_SPM_Owner_Stand::Ctrl();
  return true;
}

bool kxPlAct_X_WWW_SPM05::IsExecutable(int32_t buttonKind) {
  if (voq != nullptr && voq->spm05UseCount >= kUseLimit) return false;
  return kxPlAct_SPM_Owner_Stand::IsExecutable(buttonKind);
}
