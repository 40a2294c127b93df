#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_ghha_l.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "cmn/kxgame.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QAV_GHHA_L, "kxPlAct_7_QAV_GHHA_L", kxPlAct_GHHA_Leader);

kxPlAct_7_QAV_GHHA_L::kxPlAct_7_QAV_GHHA_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Leader(owner, manager, name, priority), qav(IsKindOf<kxPlayer_7_QAV>(owner)) {}

void kxPlAct_7_QAV_GHHA_L::OnEnterDemo(zokxString state) {
  if (qav != nullptr) {
    qav->PutAwayHorse();
    kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr && duel->GetDuelParam().GetHumanSide() == qav->GetSide() && qav->GetEnemy() != nullptr)
      if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
        missions->ReportEvent(42, "ONNLINE_MISSION_042");
  }
  kxPlAct_GHHA_Leader::OnEnterDemo(state);
}

void kxPlAct_7_QAV_GHHA_L::OnLeaveDemo(zokxString state) {
  kxPlAct_GHHA_Leader::OnLeaveDemo(state);
  if (qav != nullptr) qav->MountAtOnce();
}
