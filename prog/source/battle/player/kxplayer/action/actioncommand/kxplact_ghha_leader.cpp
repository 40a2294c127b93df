#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxplayermultihitgenerator.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxghhasupport.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "kxdebugprintf.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_Leader, "kxPlAct_GHHA_Leader", kxPlAct_Attack);

namespace {

constexpr int32_t kMotionDamageInfo = 51;
constexpr const char* kFinishCoord = "0cmn01t0 trall";
constexpr const char* kFinishCoordFallback = "1cmn01t0 trall";

// Which attack frame a fighter shows: {attacker, value, compared with (0
// the opponent's character id, 1 the stage id, 2 the attacker's costume),
// pattern}; a null pattern stands for the attacker's own "GHA_SE" text.
struct FrameRow {
  int32_t attacker;
  uint32_t value;
  int32_t comparison;
  const char* pattern;
};
constexpr FrameRow kFrameRows[] = {
    {12, 1, 0, "%s_FRAME_GHA_ATK1_XAW_%dP"},           {39, 34, 0, "%s_FRAME_GHA_ATK1_JOZ_%dP"},
    {4, 34, 0, "%s_FRAME_GHA_ATK1_JOZ_%dP"},           {38, 36, 0, nullptr},
    {43, 0xa6ad7f47u, 1, "%s_FRAME_GHA_ATK1_VUX_%dP"}, {36, 1, 2, "%s_FRAME_GHA_ATK1_COS2_%dP"},
};

bool IsMoving(const kxPlayer& p) { return std::fabs(p.GetForwardSpeed()) > 0.0f; }

}  // namespace

kxPlAct_GHHA_Leader::kxPlAct_GHHA_Leader(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {
  directionDone = 0;
  SetVsCamera(36, 625, 626);
  SetVsCamera(22, 627, 628);
  SetVsCamera(31, 629, 630);
  SetVsCamera(33, 631, 632);
  SetVsCamera(39, 633, 634);
  stateManager.AddState(kStateDemo, this, &kxPlAct_GHHA_Leader::OnEnterDemo, &kxPlAct_GHHA_Leader::OnLeaveDemo);
  stateManager.AddStateEvent(kStateDemo, "Update", this, &kxPlAct_GHHA_Leader::UpdateDemo);
  stateManager.AddState(kxActStateEnd, this, &kxPlAct_GHHA_Leader::OnEnterEnd, &kxPlAct_GHHA_Leader::OnLeaveEnd);
  stateManager.AddStateEvent(kxActStateEnd, "Update", this, &kxPlAct_GHHA_Leader::UpdateEnd);
}

void kxPlAct_GHHA_Leader::SetVsCamera(int32_t charaId, int32_t camera, int32_t mirroredCamera) {
  vsCameraTable[charaId] = {camera, mirroredCamera};
}

void kxPlAct_GHHA_Leader::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Attack::Begin(previousId, previous);
  waitHitStop = 1;
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  p.ghaWords.mirroredPresentation = 0;
  noPlacement = followerStarted = mirrorCamera = timeType = 0;
  turnAround = p.GetCharaId() == 4 || p.GetCharaId() == 36 ? 1 : 0;
  float execTime = 0.0f;
  if (p.GetConstParam().Find("GhaExecType_Time", execTime) && execTime != 0.0f) {
    timeType = 1;
    followerStarted = 1;
    noPlacement = 1;
  }
}

void kxPlAct_GHHA_Leader::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  // The fixed list holds only its terminator: no cancel events are added.
  (void)previousId, (void)previous;
}

bool kxPlAct_GHHA_Leader::Ctrl() {
  if (owner == nullptr) return true;
  kxPlayer& p = *owner;
  kxPlayer* opponent = GetEnemy();
  if ((opponent != nullptr && kxBattleDirectionManager::IsDirecting(opponent->GetSide())) ||
      kxBattleDirectionManager::IsDirectionKind(16, -1))
    return false;
  if (p.cinematicFlag != 0 && opponent != nullptr && opponent->GetActionManager().GetCurrentId() == kPlActGhhaFollower)
    p.cinematicFlag = 0;
  if (waitHitStop != 0) {
    if (p.IsInHitStop()) return true;
    StartDemo();
  }
  CtrlStateManager();
  return true;
}

const char* kxPlAct_GHHA_Leader::SelectAttackFramePattern() const {
  const kxPlayer& p = *owner;
  const kxPlayer* opponent = GetEnemy();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  for (const FrameRow& row : kFrameRows) {
    if (row.attacker != p.GetCharaId()) continue;
    uint32_t compared = 0;
    if (row.comparison == 0)
      compared = opponent != nullptr ? static_cast<uint32_t>(opponent->GetCharaId()) : 0xffffffffu;
    else if (row.comparison == 1)
      compared = duel != nullptr ? static_cast<uint32_t>(duel->GetDuelParam().GetStageId()) : 0xffffffffu;
    else
      compared = static_cast<uint32_t>(p.GetCostume());
    if (compared != row.value) continue;
    // The fighter's own "GHA_SE" text is not read by the fighter yet: its
    // row shows the plain frame.
    return row.pattern != nullptr ? row.pattern : "%s_FRAME_GHA_ATK1_%dP";
  }
  return "%s_FRAME_GHA_ATK1_%dP";
}

void kxPlAct_GHHA_Leader::StartDemo() {
  waitHitStop = 0;
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  p.OnGhhaLeaderStart();
  modelFlip = p.GetModelFlip();
  if (noPlacement == 0) {
    p.PlaceForGha();
    p.PlaceLinkedAtSelf();
  }
  PlayHitCue();
  if (followerStarted == 0) {
    if (kxPlayer* opponent = GetEnemy()) opponent->StartGhhaFollow();
  }
  p.ghaWords.cameraMirror = 0;
  kxRemoveSkillObjectsExcept(timeType != 0 ? kxSkillKeepOwnerHash : 0);
  ChangeState(kStateDemo);
  p.OnGhaDemoBegin();
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetTimerManager().CancelSlowMotion();
  kxUiSoundEffectManager::RemoveAll();
  kxShowGhaFrame(p.GetSide(), SelectAttackFramePattern());
}

void kxPlAct_GHHA_Leader::PlayHitCue() {
  if (owner != nullptr)
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayGhaCue(owner->GetSide(), owner->GetCharaId(), 1);
  PlayGhaMusic();
}

bool kxPlAct_GHHA_Leader::StartDemoCamera(int32_t animationId) {
  StartDirectionAnm(animationId);
  if (directionAnmPlaying == 0) return false;
  demoCamera = animationId;
  return true;
}

void kxPlAct_GHHA_Leader::SelectDemoCamera(int32_t cinematicFacing, int32_t camera) {
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  p.ghaWords.mirroredPresentation = 0;
  mirrorCamera = 0;
  demoCamera = 0;
  const kxPlayer* opponent = GetEnemy();
  const auto row = opponent != nullptr ? vsCameraTable.find(opponent->GetCharaId()) : vsCameraTable.end();
  if (row != vsCameraTable.end() && p.HasAnm(row->second.first)) {
    if (cinematicFacing != 0) {
      StartDemoCamera(row->second.first);
      return;
    }
    if (StartDemoCamera(row->second.second)) return;
    StartDemoCamera(row->second.first);
  } else {
    if (cinematicFacing != 0) return;
    if (StartDemoCamera(camera)) return;
  }
  // The mirrored camera is missing: the unmirrored one is shown mirrored.
  p.ghaWords.mirroredPresentation = 1;
  mirrorCamera = 1;
}

void kxPlAct_GHHA_Leader::FaceAgainstVelocity() {
  if (owner == nullptr || turnAround == 0 || !IsMoving(*owner)) return;
  const zokxVector3& move = owner->GetMoveDirection();
  const float sign = owner->GetForwardSpeed() > 0.0f ? -1.0f : 1.0f;
  owner->SetDirection(zokxVector3(move.x * sign, move.y * sign, 0.0f), true);
}

// ---- "Demo": the opponent follows the attacker's bones.

void kxPlAct_GHHA_Leader::OnEnterDemo(zokxString) {
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  kxBattleDirectionManager::BeginDirection(p.GetSide(), kDirectionDemo);
  const int32_t facing = p.GetGhaLeaderFacing();
  SelectDemoCamera(facing, demoCamAnmId);
  FaceAgainstVelocity();
  const int32_t mirror = facing == 0 && mirrorCamera != 0 ? 1 : 0;
  SetMirrorBoth(mirror, mirror);
  PlayAnm(demoAnmId);
  p.attackHitAllowed = 1;
  kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideVoicePaused(opponent->GetSide(), true);
  }
  manager->ResetCommandList(demoAnmId);
  p.SetInvincibleWord(1);
  demoActive = 1;
  if (timeType != 0 && opponent != nullptr) kxPostEventTo("DisableCtrl", 0, opponent->GetSide());
  kxNotifyGhaHit(false);
}

int32_t kxPlAct_GHHA_Leader::UpdateDemo(int32_t) {
  if (owner == nullptr) return 1;
  owner->ghaWords.cameraMirror = owner->ghaWords.mirroredPresentation != 0 ? 1 : 0;
  CtrlDirectionAnm();
  if (owner->IsAnmEnd()) {
    ShowEnemy();
    RequestState(kxActStateEnd);
  }
  return 1;
}

void kxPlAct_GHHA_Leader::OnLeaveDemo(zokxString) {
  StopDirectionAnm();
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  if (kxBattleDirectionManager::IsDirectionKind(kDirectionDemo, p.GetSide()))
    kxBattleDirectionManager::EndDirection(kDirectionDemo);
  ReleaseOpponent();
  p.SetInvincibleWord(0);
  if (kxPlayer* opponent = GetEnemy()) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideVoicePaused(opponent->GetSide(), false);
    if (timeType != 0)
      kxPostEventTo("EnableCtrl", 0, opponent->GetSide());
    else
      opponent->ResetHeight();
  }
  demoActive = 0;
}

void kxPlAct_GHHA_Leader::ReleaseOpponent() {
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  FaceAgainstVelocity();
  kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr && timeType == 0) {
    if (opponent->IsDead()) {
      opponent->ChangeAction(kPlActDeadDuelDownLand, 0);
    } else {
      int32_t count = 0;
      const kxMotionEventRecord* events = p.GetAnmMotionEvents(p.GetCurrentAnmId(), &count);
      const kxMotionEventRecord* hits = nullptr;
      for (int32_t i = 0; events != nullptr && i < count && hits == nullptr; ++i)
        if (events[i].kind == kMotionDamageInfo && events[i].damage != nullptr) hits = &events[i];
      kxPlayerMultiHitGenerator* generator = p.GetMultiHitGenerator();
      if (hits != nullptr && generator != nullptr)
        generator->AddInfoHits(opponent, *hits->damage, hits->text, nullptr);
      else
        opponent->ChangeAction(kPlActDmgSmashDown, 0);
    }
  }
  if (p.GetModelFlip() != modelFlip) p.SetMirror(modelFlip);
  if (opponent != nullptr) {
    const int32_t opposite = modelFlip != 0 ? 0 : 1;
    if (opponent->GetModelFlip() != opposite) opponent->SetMirror(opposite);
    opponent->OnGhaReleased();
  }
  // The music the fighter's cinematic held down comes back.
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->RestoreMusicForFighter(p.GetCharaId());
  p.OnGhaPostCinematic();
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetTimeStopManager().ClearStopRequest(p.GetSide());
}

// ---- "End": the finish pose.

zokxVector3 kxPlAct_GHHA_Leader::ClampFinishOffset(const zokxVector3& offset, const zokxVector3& facing) {
  zokxVector3 flat(offset.x, offset.y, 0.0f);
  float length = std::sqrt(flat.x * flat.x + flat.y * flat.y);
  if (length <= 0.0f) {
    flat = zokxVector3(facing.x, facing.y, 0.0f);
    length = std::sqrt(flat.x * flat.x + flat.y * flat.y);
    if (length <= 0.0f) return zokxVector3(kFinishMinDistance, 0.0f, 0.0f);
  }
  float wanted = length;
  if (wanted < kFinishMinDistance) wanted = kFinishMinDistance;
  if (wanted > kFinishMaxDistance) wanted = kFinishMaxDistance;
  const float scale = wanted / length;
  return zokxVector3(flat.x * scale, flat.y * scale, 0.0f);
}

void kxPlAct_GHHA_Leader::PlaceOpponentForFinish() {
  kxPlayer& p = *owner;
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return;
  const zokxVector3& at = p.GetPositionRef();
  zokxVector3 coord = at;
  if (!p.GetCoordPosition(&coord, kFinishCoord)) p.GetCoordPosition(&coord, kFinishCoordFallback);
  const zokxVector3 facing = p.GetFacingTarget();
  const zokxVector3 offset = ClampFinishOffset(zokxVector3(coord.x - at.x, coord.y - at.y, 0.0f), facing);
  opponent->SetPosition(zokxVector3(at.x + offset.x, at.y + offset.y, coord.z));
  const zokxVector3 against(-facing.x, -facing.y, -facing.z);
  opponent->SetDirection(against, true);
  opponent->SetSubDirection(against);
}

void kxPlAct_GHHA_Leader::OnEnterEnd(zokxString) {
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  if (!p.HasAnm(finishAnmId)) {
    kxDebugPrintf("GHA終了時のアニムが見つかりません。anmId=%d\n", finishAnmId);
    manager->RequestFallOrFallback();
    return;
  }
  PlayAnm(finishAnmId);
  if (noPlacement == 0) PlaceOpponentForFinish();
  manager->ResetCommandList(finishAnmId);
  FaceAlongDuelAxis(0, 0);
  endActive = 1;
  ShowEnemy();
  p.OnGhaEnd();
}

int32_t kxPlAct_GHHA_Leader::UpdateEnd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}

void kxPlAct_GHHA_Leader::OnLeaveEnd(zokxString) { endActive = 0; }

void kxPlAct_GHHA_Leader::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Attack::End(nextId, next);
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  p.cinematicFlag = 0;
  p.OnGhaEnd();
  p.ghaWords.mirroredPresentation = 0;
  ShowEnemy();
  p.ghaWords.cameraMirror = 0;
  p.ResetPartVariant();
  StopDirectionAnm();
  if (kxBattleDirectionManager::IsDirectionKind(kDirectionDemo, p.GetSide()))
    kxBattleDirectionManager::EndDirection(kDirectionDemo);
  p.OnGhaLeaderEnd();
}
