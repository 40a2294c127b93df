#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_l.h"

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_GHHA_L, "kxPlAct_5_JOQ_GHHA_L", kxPlAct_GHHA_Leader);

kxPlAct_5_JOQ_GHHA_L::kxPlAct_5_JOQ_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Leader(owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {}

kxPlAct_5_JOQ_GHHA_L::~kxPlAct_5_JOQ_GHHA_L() = default;

void kxPlAct_5_JOQ_GHHA_L::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_Leader::End(nextId, next);
  if (joq != nullptr) joq->ResetYovs(true);
}
