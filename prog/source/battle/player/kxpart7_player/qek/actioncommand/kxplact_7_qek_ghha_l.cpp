#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_ghha_l.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_GHHA_L, "kxPlAct_7_QEK_GHHA_L", kxPlAct_GHHA_Leader);

kxPlAct_7_QEK_GHHA_L::kxPlAct_7_QEK_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Leader(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

void kxPlAct_7_QEK_GHHA_L::OnEnterDemo(zokxString state) {
  if (qek != nullptr) qek->PutAwayHorse();
  kxPlAct_GHHA_Leader::OnEnterDemo(state);
}

void kxPlAct_7_QEK_GHHA_L::OnLeaveDemo(zokxString state) {
  kxPlAct_GHHA_Leader::OnLeaveDemo(state);
  if (qek != nullptr) qek->MountAtOnce();
}

void kxPlAct_7_QEK_GHHA_L::OnEnterEnd(zokxString state) {
  kxPlAct_GHHA_Leader::OnEnterEnd(state);
  if (qek != nullptr) qek->SetGoldEffect(1);
}
