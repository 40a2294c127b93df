#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_ghha_s.h"

#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_WEK_GHHA_S, "kxPlAct_6_WEK_GHHA_S", kxPlAct_GHHA_S_Stand);

namespace {

constexpr int32_t kActGhhaLeader = 125;

}  // namespace

kxPlAct_6_WEK_GHHA_S::kxPlAct_6_WEK_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_S_Stand(owner, manager, name, priority), wek(IsKindOf<kxPlayer_6_WEK>(owner)) {}

void kxPlAct_6_WEK_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_S_Stand::Begin(previousId, previous);
}

void kxPlAct_6_WEK_GHHA_S::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_S_Stand::End(nextId, next);
  if (nextId != kActGhhaLeader && wek != nullptr) wek->PlayGhaEndEffect();
}
