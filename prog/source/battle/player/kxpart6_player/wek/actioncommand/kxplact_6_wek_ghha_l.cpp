#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_ghha_l.h"

#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_WEK_GHHA_L, "kxPlAct_6_WEK_GHHA_L", kxPlAct_GHHA_L_Stand);

kxPlAct_6_WEK_GHHA_L::kxPlAct_6_WEK_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_L_Stand(owner, manager, name, priority), wek(IsKindOf<kxPlayer_6_WEK>(owner)) {}

void kxPlAct_6_WEK_GHHA_L::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_L_Stand::Begin(previousId, previous);
  if (wek != nullptr) wek->ghaLeaderBegun = 1;
}

void kxPlAct_6_WEK_GHHA_L::End(int32_t nextId, kxPlayerActionCommand* next) { kxPlAct_GHHA_L_Stand::End(nextId, next); }

void kxPlAct_6_WEK_GHHA_L::StartDemo() {
  kxPlAct_GHHA_L_Stand::StartDemo();
  if (owner != nullptr) owner->SnapToGround(1);
}

void kxPlAct_6_WEK_GHHA_L::ReleaseOpponent() {
  if (wek != nullptr) wek->SetJevMode();
  kxPlAct_GHHA_L_Stand::ReleaseOpponent();
}
