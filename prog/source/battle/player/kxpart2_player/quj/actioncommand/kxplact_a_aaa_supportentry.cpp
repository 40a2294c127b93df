#include "battle/player/kxpart2_player/quj/actioncommand/kxplact_a_aaa_supportentry.h"

#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_A_AAA_SupportEntry, "kxPlAct_A_AAA_SupportEntry", kxPlAct_SupportEntry);

kxPlAct_A_AAA_SupportEntry::kxPlAct_A_AAA_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportEntry(owner, manager, name, priority), quj(IsKindOf<kxPlayer_A_AAA>(owner)) {}

void kxPlAct_A_AAA_SupportEntry::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SupportEntry::Begin(previousId, previous);
  if (quj != nullptr) quj->SetWeaponMode(1);
}
