#include "battle/player/kxpart1_player/jix/actioncommand/kxplact_1_jix_spm14.h"

#include "battle/player/kxpart1_player/jix/kxplayer_1_jix.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_JIX_SPM14, "kxPlAct_1_JIX_SPM14", kxPlAct_SpecialMove);

kxPlAct_1_JIX_SPM14::kxPlAct_1_JIX_SPM14(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_1_JIX_SPM14::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (kxPlayer_1_JIX* jix = IsKindOf<kxPlayer_1_JIX>(owner)) jix->rippleDefence = 1;
}

void kxPlAct_1_JIX_SPM14::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (kxPlayer_1_JIX* jix = IsKindOf<kxPlayer_1_JIX>(owner)) jix->rippleDefence = 0;
}
