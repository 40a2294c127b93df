#include "battle/player/kxpart4_player/wuj/actioncommand/kxplact_4_wuj_ghha_f.h"

#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WUJ_GHHA_F, "kxPlAct_4_WUJ_GHHA_F", kxPlAct_GHHA_Follower);

kxPlAct_4_WUJ_GHHA_F::kxPlAct_4_WUJ_GHHA_F(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Follower(owner, manager, name, priority) {}

void kxPlAct_4_WUJ_GHHA_F::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Follower::Begin(previousId, previous);
  if (auto* wuj = IsKindOf<kxPlayer_4_WUJ>(owner)) wuj->HideAll();
}

void kxPlAct_4_WUJ_GHHA_F::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_Follower::End(nextId, next);
  if (auto* wuj = IsKindOf<kxPlayer_4_WUJ>(owner)) wuj->ShowAll();
}

bool kxPlAct_4_WUJ_GHHA_F::Ctrl() {
  if (auto* wuj = IsKindOf<kxPlayer_4_WUJ>(owner)) wuj->HideAll();
  return true;
}
