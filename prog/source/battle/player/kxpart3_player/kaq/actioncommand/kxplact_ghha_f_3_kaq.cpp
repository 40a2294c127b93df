#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_ghha_f_3_kaq.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_F_3_KAQ, "kxPlAct_GHHA_F_3_KAQ", kxPlAct_GHHA_F_Stand);

kxPlAct_GHHA_F_3_KAQ::kxPlAct_GHHA_F_3_KAQ(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_F_Stand(owner, manager, name, priority) {}

void kxPlAct_GHHA_F_3_KAQ::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_F_Stand::Begin(previousId, previous);
  if (owner != nullptr) owner->SetModelScale(1.0f);
}

void kxPlAct_GHHA_F_3_KAQ::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_F_Stand::End(nextId, next);
  if (owner != nullptr) owner->SetModelScale(owner->GetNormalModelScale());
}
