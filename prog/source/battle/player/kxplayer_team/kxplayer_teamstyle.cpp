#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "kxeventmanager.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_TeamStyle, "kxPlayer_TeamStyle", kxPlayer_StandStyle);

namespace {

constexpr const char* kStateNut = "Nut";
constexpr const char* kStateNoDisp = "NoDisp";
constexpr const char* kStateDmg = "Dmg";
constexpr const char* kStateDmgOwner = "DmgOwner";
constexpr const char* kStateSpecialMove = "SpecialMove";

}  // namespace

kxPlayer_TeamStyle::kxPlayer_TeamStyle(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}

kxPlayer_TeamStyle::kxPlayer_TeamStyle() = default;

kxPlayer_TeamStyle::~kxPlayer_TeamStyle() {
  if (member != nullptr) {
    member->DestroyHitShapes();
    member->owner = nullptr;
  }
  member = nullptr;
}

void kxPlayer_TeamStyle::SetMemberCharacter(kxCharacter_Stand* value, int32_t charaId) {
  member = value;
  memberCharaId = charaId;
}

void kxPlayer_TeamStyle::ForgetMember(const kxCharacter_Stand* value) {
  if (value != nullptr && value == member) member = nullptr;
}

void kxPlayer_TeamStyle::ForgetStand(const kxCharacter_Stand* value) {
  ForgetMember(value);
  kxPlayer_StandStyle::ForgetStand(value);
}

kxCharacter_Stand* kxPlayer_TeamStyle::SetUpMember() const {
  return member != nullptr && member->IsSetUp() ? member : nullptr;
}

kxCharacter_Stand* kxPlayer_TeamStyle::SetUpCompanion() const {
  kxCharacter_Stand* s = GetStandCharacter();
  return s != nullptr && s->IsSetUp() ? s : nullptr;
}

bool kxPlayer_TeamStyle::IsInDamageAction() const {
  const kxPlayerActionManager& actions = GetActionManager();
  return IsKindOf<const kxPlAct_Damage>(actions.GetCurrentAction()) != nullptr ||
         IsGuardReactionId(actions.GetCurrentId());
}

// ---- The style's own operations ----

bool kxPlayer_TeamStyle::IsMemberSpmExecutable() const {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return false;
  if (IsSupportFighter()) return true;
  if (!s->IsStandState(kStateNut)) return false;
  float reach = 0.0f;
  GetConstParam().Find("MemberSPMExecutabilityDist", reach);
  zokxVector3 home(0.0f, 0.0f, 0.0f);
  s->GetFollowPosition(&home);
  const zokxVector3& at = s->GetPositionRef();
  const float dx = at.x - home.x;
  const float dy = at.y - home.y;
  return std::sqrt(dx * dx + dy * dy) <= reach;
}

void kxPlayer_TeamStyle::PlayMemberEffect() { PlayQuickStyleFlash(); }

// ---- Stand-style operations with the team's rules ----

bool kxPlayer_TeamStyle::IsStandOut() const { return SetUpCompanion() != nullptr; }

bool kxPlayer_TeamStyle::IsBodyHitSeparate() const {
  const kxCharacter_Stand* s = GetStandCharacter();
  if (IsKindOf<const kxCharacter_Member>(s) != nullptr && !s->IsStandState(kStateSpecialMove)) return true;
  return bodyHitSeparate != 0;
}

void kxPlayer_TeamStyle::RestoreWithdrawnStand(int32_t effect, int32_t throughIn) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ComeOut(effect, throughIn);
}

void kxPlayer_TeamStyle::WithdrawStand(int32_t effect, int32_t unused) {
  (void)unused;
  if (kxCharacter_Stand* s = GetStandCharacter()) s->GoIn(effect);
}

void kxPlayer_TeamStyle::HideStandForSuperAttack() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->RestoreDefaultOffsets();
  s->ReturnToOwnerIfDone(1);
  StandOffAtOnce(0);
}

void kxPlayer_TeamStyle::RestoreStandAfterSuperAttack() {
  if (GetStandCharacter() != nullptr) StandOnAtOnce(1);
}

void kxPlayer_TeamStyle::SetStandDirection(const zokxVector3& direction, int32_t alsoPrevious) {
  kxPlayer_StandStyle::SetStandDirection(direction, alsoPrevious);
  if (member != nullptr) member->SetDirection(direction, alsoPrevious != 0);
}

void kxPlayer_TeamStyle::SetStandSubDirection(const zokxVector3& direction) {
  kxPlayer_StandStyle::SetStandSubDirection(direction);
  if (member != nullptr) member->SetSubDirection(direction);
}

// ---- Set-up, steps and resets ----

void kxPlayer_TeamStyle::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                     const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (member == nullptr) return;
  member->SetOwner(this);
  member->SetupStand(memberCharaId, side, colour, sideSetting, isSupport);
}

void kxPlayer_TeamStyle::RegisterTasks() {
  kxPlayer_StandStyle::RegisterTasks();
  if (member != nullptr) member->CreateHitShapes(GetSide());
  // Right after the fighter's own damage steps of the same priorities.
  constexpr uint32_t kTaskMask = kxDuelManager::kTaskMask;
  AddTask("kxPlayer_TeamStyle::StoreMemberDamage", 13, kTaskMask, this, &kxPlayer_TeamStyle::StoreMemberDamage);
  AddTask("kxPlayer_TeamStyle::ResolveMemberDamage", 15, kTaskMask, this, &kxPlayer_TeamStyle::ResolveMemberDamage);
  AddTask("kxPlayer_TeamStyle::ApplyMemberDamage", 17, kTaskMask, this, &kxPlayer_TeamStyle::ApplyMemberDamage);
}

namespace {

// The set-up team members among the fighter's two companions (which slot
// holds the member changes with the fighter's mode).
template <typename F>
void ForEachTeamMember(kxCharacter_Stand* first, kxCharacter_Stand* second, F&& step) {
  for (kxCharacter_Stand* s : {first, second}) {
    auto* m = IsKindOf<kxCharacter_Member>(s);
    if (m != nullptr && m->IsSetUp()) step(*m);
  }
}

}  // namespace

void kxPlayer_TeamStyle::StoreMemberDamage() {
  ForEachTeamMember(GetStandCharacter(), member, [](kxCharacter_Member& m) {
    if (kxPlayerDamage* damage = m.GetDamage()) damage->JudgeIncoming();
  });
}

void kxPlayer_TeamStyle::ResolveMemberDamage() {
  ForEachTeamMember(GetStandCharacter(), member, [](kxCharacter_Member& m) {
    if (kxPlayerDamage* damage = m.GetDamage()) damage->ResolveDamage();
  });
}

void kxPlayer_TeamStyle::ApplyMemberDamage() {
  ForEachTeamMember(GetStandCharacter(), member, [](kxCharacter_Member& m) {
    if (kxPlayerDamage* damage = m.GetDamage()) {
      damage->ApplyResults();
      damage->ClearIncoming();
    }
    kxHealthManager* health = m.GetHealthManager();
    if (health != nullptr && m.IsActive() && kxGame::IsEvenDuelFrame()) health->Update();
  });
}

void kxPlayer_TeamStyle::PreCtrl() {
  kxPlayer_StandStyle::PreCtrl();
  if (member != nullptr) member->PreCtrl();
}

void kxPlayer_TeamStyle::Ctrl() {
  kxPlayer_StandStyle::Ctrl();
  if (kxCharacter_Stand* m = SetUpMember()) m->Ctrl();
}

void kxPlayer_TeamStyle::PostCtrlAnmAndMove() {
  kxPlayer_StandStyle::PostCtrlAnmAndMove();
  if (kxCharacter_Stand* m = SetUpMember()) m->CtrlAnmAndMove();
}

void kxPlayer_TeamStyle::PostAfterCharacterCollisionA() {
  if (IsCtrlEnabled() && IsPresent() && !IsInHitStop())
    if (kxCharacter_Stand* m = SetUpMember()) m->AfterCharacterCollisionA();
  kxPlayer_StandStyle::PostAfterCharacterCollisionA();
}

void kxPlayer_TeamStyle::PostAfterCharacterCollisionWork() {
  kxCharacter_Stand* m = SetUpMember();
  if (m != nullptr) m->AfterCharacterCollisionWork();
  kxPlayer_StandStyle::PostAfterCharacterCollisionWork();
  if (m == nullptr) return;
  m->RefreshModelTransform();
  m->UpdateFaceAndEffects();
}

void kxPlayer_TeamStyle::ExecuteDelayedFunctions() {
  kxPlayer_StandStyle::ExecuteDelayedFunctions();
  if (member != nullptr) member->ExecuteDelayedFunctions();
}

void kxPlayer_TeamStyle::SetEnemy(kxPlayer* other) {
  kxPlayer_StandStyle::SetEnemy(other);
  if (member != nullptr) member->SetEnemy(other);
}

void kxPlayer_TeamStyle::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  if (kxCharacter_Stand* m = SetUpMember()) m->ResetMoveState();
  lockFlag = 0;
}

void kxPlayer_TeamStyle::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  lockFlag = 0;
  kxCharacter_Stand* s = SetUpCompanion();
  if (IsKindOf<kxCharacter_Member>(s) != nullptr) {
    UpdateFacingSide(0);
    SetDirectionOnDuelAxis(GetFacing(), 0, 1);
    UpdateFacing(0);
    s->Appear();
    s->SetComeOutEnabled(0);
    s->ReturnToIdleState(1);
    s->SetFacingSide(GetFacing());
    s->UpdateFacingSide(0);
    s->UpdateFacing(0);
    s->SetDirectionOnDuelAxis(s->GetFacing(), 0, 1);
  }
  if (kxCharacter_Stand* m = SetUpMember()) m->ResetStatusForRound();
}

void kxPlayer_TeamStyle::ResetHitShapeGroup(int32_t index) {
  kxPlayer_StandStyle::ResetHitShapeGroup(index);
  if (member != nullptr) member->ResetHitShapeGroup(index);
}

void kxPlayer_TeamStyle::SetSpeedRate(float rate) {
  kxPlayer_StandStyle::SetSpeedRate(rate);
  if (kxCharacter_Stand* m = SetUpMember()) m->SetSpeedRate(rate);
}

void kxPlayer_TeamStyle::SetActive(int32_t active) {
  kxPlayer_StandStyle::SetActive(active);
  if (member != nullptr) member->SetActive(active);
}

void kxPlayer_TeamStyle::StopHitEffect() {
  kxPlayer_StandStyle::StopHitEffect();
  if (member != nullptr) member->StopHitEffect();
}

// Neither companion is drawn while the fighter's own model is not.
void kxPlayer_TeamStyle::PostDrawBody() {
  if (IsModelVisible() == 0) return;
  kxPlayer_StandStyle::PostDrawBody();
  if (kxCharacter_Stand* m = SetUpMember(); m != nullptr && standHidden == 0) m->Draw();
}

void kxPlayer_TeamStyle::SetModelFloat(float value, int32_t a, int32_t b) {
  kxPlayer_StandStyle::SetModelFloat(value, a, b);
  if (member != nullptr) member->SetModelFloat(value, a, b);
}

void kxPlayer_TeamStyle::SetClumpParams(int32_t drawParam, int32_t doubleBuffer) {
  kxPlayer_StandStyle::SetClumpParams(drawParam, doubleBuffer);
  if (member != nullptr) member->SetClumpParams(drawParam, doubleBuffer);
}

void kxPlayer_TeamStyle::MarkAsSupport() {
  kxPlayer_StandStyle::MarkAsSupport();
  if (member != nullptr) member->MarkAsSupport();
}

void kxPlayer_TeamStyle::SetPartnerObjectId(int32_t id) {
  if (member != nullptr) member->SetPartnerObjectId(id);
  kxPlayer_StandStyle::SetPartnerObjectId(id);
}

void kxPlayer_TeamStyle::ClearPartnerObjectId() {
  if (member != nullptr) member->ClearPartnerObjectId();
  kxPlayer_StandStyle::ClearPartnerObjectId();
}

void kxPlayer_TeamStyle::ChangePad(int32_t pad) {
  kxPlayer_StandStyle::ChangePad(pad);
  if (member != nullptr) member->ChangePad(pad);
}

void kxPlayer_TeamStyle::SetAnmPlayerMode(int32_t mode) {
  kxPlayer_StandStyle::SetAnmPlayerMode(mode);
  if (member != nullptr) member->SetAnmPlayerMode(mode);
}

void kxPlayer_TeamStyle::ResetHurtShapeSet() { kxPlayer::ResetHurtShapeSet(); }

void kxPlayer_TeamStyle::ResetMotionState() { kxPlayer::ResetMotionState(); }

// ---- Other fighter operations ----

void kxPlayer_TeamStyle::StartBaseNeutralAnimation() {
  kxCharacter_Stand* s = SetUpCompanion();
  if (s == nullptr) {
    kxPlayer::StartBaseNeutralAnimation();
    return;
  }
  constexpr int32_t kAnmBasNut = 41;  // "PL_ANM_BAS_NUT"
  UpdateFacingSide(1);
  if (IsKindOf<kxCharacter_Member>(s) != nullptr) {
    s->SetFacingSide(GetFacing());
    s->SetDirectionOnDuelAxis(s->GetFacing(), 0, 1);
    s->UpdateFacingSide(1);
    s->UpdateFacing(0);
    s->SyncModelTransform();
  }
  StartAnm(kAnmBasNut);
  for (kxPlayer* p : {static_cast<kxPlayer*>(this), static_cast<kxPlayer*>(s)}) {
    p->neutralAnmFlags[0] = 1;
    p->neutralAnmFlags[1] = 1;
  }
}

void kxPlayer_TeamStyle::OnCatchNext() {
  kxPlayer_StandStyle::OnCatchNext();
  lockFlag = 0;
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  constexpr int32_t kAnmSpecial02 = 466;  // "PL_ANM_BAS_SPECIAL_02"
  constexpr int32_t kAnmSpecial03 = 469;  // "PL_ANM_BAS_SPECIAL_03"
  if (IsStandWithdrawn() && !IsSnail() && cond31Active == 0)
    RestoreWithdrawnStand(1, 1);
  else if (s->GetCurrentAnmId() == kAnmSpecial02)
    s->SetAnm(kAnmSpecial03, 1.0f, -1, 0, 0, 0, 0);
}

void kxPlayer_TeamStyle::PostCtrlCameraAfter() {
  kxPlayer_StandStyle::PostCtrlCameraAfter();
  if (lockFlag == 0) return;
  kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* cameras = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  if (cameras == nullptr || cameras->current == 0 || cameras->current == 7) return;
  WithdrawStand(0);
  lockFlag = 0;
}

void kxPlayer_TeamStyle::Revive() {
  kxPlayer::Revive();
  kxCharacter_Stand* s = SetUpCompanion();
  if (s == nullptr) return;
  s->SetFacingSide(GetFacing());
  s->ReturnToOwnerIfDone(1);
  s->UpdateFacing(0);
}

void kxPlayer_TeamStyle::OnLockBegin() {
  kxPlayer_StandStyle::OnLockBegin();
  lockFlag = 1;
  WithdrawStand(0);
}

void kxPlayer_TeamStyle::OnThrownBegin() {
  lockFlag = 1;
  kxPlayer_StandStyle::OnThrownBegin();
}

void kxPlayer_TeamStyle::StartDeadDuelDownLand() {
  kxPlayer_StandStyle::StartDeadDuelDownLand();
  WithdrawStand(0);
}

// The enemy's super attack let the fighter go: unless the attack stopped
// time or its fighter is character 41, the companion stays away.
void kxPlayer_TeamStyle::OnGhaReleased() {
  kxPlayer_StandStyle::OnGhaReleased();
  const kxPlayer* enemy = GetEnemy();
  kxCharacter_Stand* s = GetStandCharacter();
  if (enemy == nullptr || s == nullptr) return;
  constexpr int32_t kKeepsCompanionChara = 41;
  float execType = 0.0f;
  enemy->GetConstParam().Find("GhaExecType_Time", execType);
  if (execType == 0.0f && enemy->GetCharaId() != kKeepsCompanionChara) s->GoIn(0);
}

// Condition 31 of the fighter's own side: "BeginHealth" and "EndHealth"
// carry the side and the condition id.
void kxPlayer_TeamStyle::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr || event->argCount < 2) return;
  if (static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  if (static_cast<int32_t>(event->args[1].value) != kHealthCondition) return;
  static const uint32_t kBegin = kxEventNameHash("BeginHealth");
  static const uint32_t kEnd = kxEventNameHash("EndHealth");
  if (event->nameHash == kBegin) {
    cond31Active = 1;
  } else if (event->nameHash == kEnd) {
    cond31Active = 0;
    cond31Ended = 1;
  }
}

// The fighter's own result, then the team's rule instead of the Stand
// style's.
void kxPlayer_TeamStyle::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer::ApplyAttackResult(hit);
  if (GetActionManager().GetCurrentId() == kPlActDmgThrow) return;
  ApplyTeamDamageRule();
}

// The fighter's own counter result, then the team's rule (the Stand
// style's rule and its judge notice do not apply).
void kxPlayer_TeamStyle::ApplyCounteredResult(kxDamageInfo& hit) {
  kxPlayer::ApplyCounteredResult(hit);
  ApplyTeamDamageRule(false);
}

void kxPlayer_TeamStyle::ApplyTeamDamageRule(bool ownHit) {
  kxCharacter_Stand* s = GetStandCharacter();
  const kxPlayerActionCommand* current = GetActionManager().GetCurrentAction();
  if (s == nullptr || s->IsActive() == 0 || IsKindOf<const kxPlAct_Damage>(current) == nullptr) return;
  if (s->IsStandState(kStateNoDisp)) return;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (ownHit && duel != nullptr && duel->GetTimeStopManager().IsSideStopped(GetSide())) return;
  const bool held = IsGuardReactionId(GetActionManager().GetCurrentId());
  if ((s->IsStandState(kStateSpecialMove) || s->IsStandState(kStateDmg)) && !held) return;
  kxCharacter_Member* m = IsKindOf<kxCharacter_Member>(s);
  if (m == nullptr) return;
  if (m->IsStandState(kStateDmgOwner))
    m->SetExtraHitCount();
  else
    m->ChangeStandState(kStateDmgOwner);
  if (IsKindOf<const kxPlAct_Dmg_Blown>(current) != nullptr) m->SetReturnAfterDamage();
}

// ---- Motion events ----

int32_t kxPlayer_TeamStyle::OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (IsInDamageAction()) return 1;
  return kxPlayer_StandStyle::OnME_STAND_APPEARANCE(event, next);
}

int32_t kxPlayer_TeamStyle::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event,
                                                     const kxMotionEventRecord* next) {
  constexpr int32_t kAnmDmgRush = 240;  // "PL_ANM_DMG_RUSH"
  if (IsInDamageAction() || GetActionManager().GetCurrentId() == kPlActRcvDown || GetCurrentAnmId() == kAnmDmgRush)
    return 1;
  return kxPlayer_StandStyle::OnME_STAND_DISAPPEARANCE(event, next);
}
