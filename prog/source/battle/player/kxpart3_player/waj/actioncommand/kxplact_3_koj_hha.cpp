#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_koj_hha.h"

#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KOJ_HHA, "kxPlAct_3_KOJ_HHA", kxPlAct_SpecialMove);

kxPlAct_3_KOJ_HHA::kxPlAct_3_KOJ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_3_KOJ_HHA::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (auto* koj = IsKindOf<kxStand_3_KOJ>(GetOwner())) koj->StartBunshin();
}
