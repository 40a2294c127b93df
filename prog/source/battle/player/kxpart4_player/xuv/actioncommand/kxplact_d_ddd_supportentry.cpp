#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_supportentry.h"

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_SupportEntry, "kxPlAct_D_DDD_SupportEntry", kxPlAct_SupportEntry);

kxPlAct_D_DDD_SupportEntry::kxPlAct_D_DDD_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_D_DDD>(owner)) {}

void kxPlAct_D_DDD_SupportEntry::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SupportEntry::End(nextId, next);
  if (fighter == nullptr) return;
  fighter->ResetHeight();
  fighter->SetUnitMode(0, false);
}
