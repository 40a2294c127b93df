#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_ghha_l.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_J_JJJ_GHHA_L, "kxPlAct_J_JJJ_GHHA_L", kxPlAct_GHHA_L_Stand);

kxPlAct_J_JJJ_GHHA_L::kxPlAct_J_JJJ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_L_Stand(owner, manager, name, priority) {}

void kxPlAct_J_JJJ_GHHA_L::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_L_Stand::Begin(previousId, previous);
  if (owner != nullptr) owner->UpdateFlags(0, kSupportBlockBit);
}

void kxPlAct_J_JJJ_GHHA_L::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_L_Stand::End(nextId, next);
  if (owner != nullptr) owner->UpdateFlags(1, kSupportBlockBit);
}

void kxPlAct_J_JJJ_GHHA_L::StartDemo() { kxPlAct_GHHA_Leader::StartDemo(); }

void kxPlAct_J_JJJ_GHHA_L::ReleaseOpponent() {
  if (style != nullptr) style->ReturnStandToOwner(1);
  kxPlAct_GHHA_Leader::ReleaseOpponent();
  if (kxCharacter_Stand* stand = kxStandOf(style)) stand->ReturnToOwnerIfDone(1);
}
