#include "battle/player/kxpart4_player/qij/actioncommand/kxplact_4_qij_ghha.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QIJ_GHHA_S, "kxPlAct_4_QIJ_GHHA_S", kxPlAct_GHHA_S_Stand);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QIJ_GHHA_L, "kxPlAct_4_QIJ_GHHA_L", kxPlAct_GHHA_L_Stand);

namespace {

constexpr int32_t kStandEffect = 167;
constexpr int32_t kDeadLand = 155;  // PL_ACT_DEAD_DUEL_DOWNLAND
constexpr int32_t kLand = 12;       // PL_ACT_LAND

void SetTimerStop(int32_t value) {
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->motionWords.roundTimerStop = value;
}

}  // namespace

void kxPlAct_4_QIJ_GHHA_S::OnEnterEnd(zokxString state) {
  kxPlAct_GHHA_S_Stand::OnEnterEnd(state);
  kxPlayer* stand = owner != nullptr ? owner->GetStand() : nullptr;
  if (stand == nullptr) return;
  zokxVector3 at = stand->GetPositionRef();
  stand->HasModelPosition(&at, "trall");
  const zokxVector3 forward = stand->GetFacingShown();
  stand->GetEffects()->PlayDirected(kStandEffect, "GHHA_S", at, zokxVector3(0.0f, 0.0f, 1.0f), &forward, 0);
}

void kxPlAct_4_QIJ_GHHA_L::StartDemo() {
  kxPlAct_GHHA_L_Stand::StartDemo();
  SetTimerStop(1);
}

void kxPlAct_4_QIJ_GHHA_L::ReleaseOpponent() {
  if (owner == nullptr) return;
  zokxVector3 a, b, c, d;
  if (const kxStageObjectManager* stage = kxStageObjectManager::Get()) {
    stage->GetStartPosition(&a, 0);
    stage->GetStartDirection(&b, 0);
    stage->GetStartPosition(&c, 1);
    stage->GetStartDirection(&d, 1);
    c.Set(c.x - kBehindStart * d.x, c.y - kBehindStart * d.y, c.z - kBehindStart * d.z);
    a.Set(a.x - kBehindStart * b.x, a.y - kBehindStart * b.y, a.z - kBehindStart * b.z);
  }
  kxPlayer* enemy = owner->GetEnemy();
  if (enemy == nullptr) {
    kxPlAct_GHHA_L_Stand::ReleaseOpponent();
  } else {
    const bool side1 = owner->GetSide() == 1;
    // Side 0 faces the axis's positive way, side 1 back along it.
    owner->SetFacingWords(side1 ? 0 : 1, owner->GetFacing());
    enemy->SetFacingWords(side1 ? 1 : 0, enemy->GetFacing());
    owner->Warp(side1 ? c : a, side1 ? d : b);
    enemy->Warp(side1 ? a : c, side1 ? b : d);
    enemy->UpdateFacing(0);
    owner->SyncModelTransform();
    enemy->SyncModelTransform();
    // The duel axis laid again between the two new places.
    if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->ResetSidePoints(side1);
    enemy->Appear();
    enemy->ResetStatusForRound();
    owner->ResetStatusForRound();
    enemy->ChangeAction(enemy->IsDead() ? kDeadLand : kLand, 0);
    if (style != nullptr) style->ReturnStandToOwner(1);
    if (auto* stand = IsKindOf<kxCharacter_Stand>(owner->GetStand())) stand->ReturnToOwnerIfDone(1);
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->RestoreMusicForFighter(owner->GetCharaId());
    enemy->OnGhaReleased();
  }
  owner->AddLife(owner->GetConstParam().GetFloat("GHALifeRcvVal"));
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager)
    duel->GetJudge().AddTime(static_cast<int32_t>(owner->GetConstParam().GetFloat("GHATimeRcvCnt")));
  SetTimerStop(0);
  kxPostEvent("ResetPowerUp", 0);
}
