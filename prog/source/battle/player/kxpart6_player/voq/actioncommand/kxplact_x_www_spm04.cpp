#include "battle/player/kxpart6_player/voq/actioncommand/kxplact_x_www_spm04.h"

#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_X_WWW_SPM04, "kxPlAct_X_WWW_SPM04", kxPlAct_SPM_Owner_Stand);

kxPlAct_X_WWW_SPM04::kxPlAct_X_WWW_SPM04(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_Owner_Stand(owner, manager, name, priority), voq(IsKindOf<kxPlayer_X_WWW>(owner)) {}

void kxPlAct_X_WWW_SPM04::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_Owner_Stand::Begin(previousId, previous);
  if (voq != nullptr) voq->BeginDravomi();
}

void kxPlAct_X_WWW_SPM04::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (voq != nullptr) voq->EndDravomi(true);
  kxPlAct_SPM_Owner_Stand::End(nextId, next);
}
