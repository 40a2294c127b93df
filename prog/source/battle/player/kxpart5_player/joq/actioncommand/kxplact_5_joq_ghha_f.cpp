#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_f.h"

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_GHHA_F, "kxPlAct_5_JOQ_GHHA_F", kxPlAct_GHHA_Follower);

kxPlAct_5_JOQ_GHHA_F::kxPlAct_5_JOQ_GHHA_F(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Follower(owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {}

kxPlAct_5_JOQ_GHHA_F::~kxPlAct_5_JOQ_GHHA_F() = default;

void kxPlAct_5_JOQ_GHHA_F::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Follower::Begin(previousId, previous);
  if (joq != nullptr) joq->HideYovEffects();
}

void kxPlAct_5_JOQ_GHHA_F::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_Follower::End(nextId, next);
  if (joq != nullptr) joq->ShowYovEffects();
}
