#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_nosync.h"

#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_J_JJJ_NoSync, "kxPlAct_J_JJJ_NoSync", kxPlAct_SpecialMove);

kxPlAct_J_JJJ_NoSync::kxPlAct_J_JJJ_NoSync(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_J_JJJ_NoSync::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (auto* fighter = IsKindOf<kxPlayer_J_JJJ>(owner)) fighter->noSync = 1;
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

void kxPlAct_J_JJJ_NoSync::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (auto* fighter = IsKindOf<kxPlayer_J_JJJ>(owner)) fighter->noSync = 0;
}
