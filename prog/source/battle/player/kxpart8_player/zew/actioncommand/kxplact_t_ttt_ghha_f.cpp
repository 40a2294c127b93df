#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_ghha_f.h"

#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_GHHA_F, "kxPlAct_T_TTT_GHHA_F", kxPlAct_GHHA_Follower);

kxPlAct_T_TTT_GHHA_F::kxPlAct_T_TTT_GHHA_F(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Follower(owner, manager, name, priority), zek(IsKindOf<kxPlayer_T_TTT>(owner)) {}

void kxPlAct_T_TTT_GHHA_F::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Follower::Begin(previousId, previous);
  if (zek != nullptr) zek->HideCane();
}

void kxPlAct_T_TTT_GHHA_F::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_Follower::End(nextId, next);
  if (zek != nullptr) zek->ShowCane();
}
