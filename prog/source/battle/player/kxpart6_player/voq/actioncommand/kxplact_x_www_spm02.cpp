#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm02.h"

#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_X_WWW_SPM02, "kxPlAct_X_WWW_SPM02", kxPlAct_SpecialMove);

kxPlAct_X_WWW_SPM02::kxPlAct_X_WWW_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), voq(IsKindOf<kxPlayer_X_WWW>(owner)) {}

bool kxPlAct_X_WWW_SPM02::IsExecutable(int32_t buttonKind) {
  if (!kxPlAct_SpecialMove::IsExecutable(buttonKind)) return false;
  return voq == nullptr || voq->CanUseSpm02();
}
