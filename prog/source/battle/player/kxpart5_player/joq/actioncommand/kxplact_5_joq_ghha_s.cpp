#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_s.h"

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_GHHA_S, "kxPlAct_5_JOQ_GHHA_S", kxPlAct_GHHA_Start);

kxPlAct_5_JOQ_GHHA_S::kxPlAct_5_JOQ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {}

kxPlAct_5_JOQ_GHHA_S::~kxPlAct_5_JOQ_GHHA_S() = default;

void kxPlAct_5_JOQ_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Start::Begin(previousId, previous);
  if (joq != nullptr) joq->StartGhaYovs();
}

void kxPlAct_5_JOQ_GHHA_S::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_Start::End(nextId, next);
  if (joq != nullptr && nextId != kPlActGhhaLeader) joq->ResetYovs(true);
}
