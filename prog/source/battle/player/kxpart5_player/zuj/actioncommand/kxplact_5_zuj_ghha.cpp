#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_ghha.h"

#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_F_ZUJ_01, "kxPlAct_GHHA_F_ZUJ_01", kxPlAct_GHHA_F_Stand);

kxPlAct_5_ZUJ_GHHA_Start::kxPlAct_5_ZUJ_GHHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_GHHA_S_Stand(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

bool kxPlAct_5_ZUJ_GHHA_Start::CanStart(int32_t currentId) {
  if (zuj != nullptr && zuj->IsZovidad()) return false;
  return kxPlAct_GHHA_S_Stand::CanStart(currentId);
}

kxPlAct_5_ZUJ_GHHA_Leader::kxPlAct_5_ZUJ_GHHA_Leader(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_GHHA_L_Stand(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

void kxPlAct_5_ZUJ_GHHA_Leader::ReleaseOpponent() {
  kxPlAct_GHHA_L_Stand::ReleaseOpponent();
  if (zuj != nullptr) zuj->StartZovidadFromSuperAttack();
}

int32_t kxPlAct_5_ZUJ_GHHA_Leader::UpdateDemo(int32_t argument) {
  if (zuj == nullptr) return kxPlAct_GHHA_L_Stand::UpdateDemo(argument);
  if (zuj->GetCostume() != 0) zuj->ShowModelPart("5zuj01t0 hair3", nullptr);
  zuj->ghaWords.cameraMirror = zuj->ghaWords.mirroredPresentation != 0 ? 1 : 0;
  CtrlDirectionAnm();
  if (zuj->IsAnmEnd()) {
    manager->RequestFallOrFallback();
    ChangeState(kxActStateDefault);
  }
  return 1;
}

void kxPlAct_5_ZUJ_GHHA_Leader::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (zuj == nullptr || !zuj->IsZovidad()) {
    kxPlAct_GHHA_L_Stand::End(nextId, next);
    return;
  }
  // Zovidad keeps the Stand out: no return to the look before the attack.
  kxPlAct_GHHA_Leader::End(nextId, next);
  if (!zuj->IsStandOut()) zuj->StandOnAtOnce(0);
}

kxPlAct_GHHA_F_ZUJ_01::kxPlAct_GHHA_F_ZUJ_01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_GHHA_F_Stand(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

void kxPlAct_GHHA_F_ZUJ_01::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_F_Stand::End(nextId, next);
  if (zuj != nullptr) zuj->EndGhhaFollow();
}
