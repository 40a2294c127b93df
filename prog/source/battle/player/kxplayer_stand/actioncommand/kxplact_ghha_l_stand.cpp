#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_L_Stand, "kxPlAct_GHHA_L_Stand", kxPlAct_GHHA_Leader);

kxPlAct_GHHA_L_Stand::kxPlAct_GHHA_L_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Leader(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_GHHA_L_Stand::StartDemo() {
  kxPlAct_GHHA_Leader::StartDemo();
  if (style != nullptr) style->StandOffAtOnce(0);
}

void kxPlAct_GHHA_L_Stand::ReleaseOpponent() {
  if (style != nullptr) {
    style->ReturnStandToOwner(1);
    style->StandOnAtOnce(0);
  }
  kxPlAct_GHHA_Leader::ReleaseOpponent();
  if (kxCharacter_Stand* stand = kxStandOf(style)) stand->ReturnToOwnerIfDone(1);
}

void kxPlAct_GHHA_L_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_Leader::End(nextId, next);
  if (style != nullptr) style->RestoreStandAfterSuperAttack();
}
