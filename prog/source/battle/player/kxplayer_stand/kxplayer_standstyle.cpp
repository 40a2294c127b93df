#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_StandStyle, "kxPlayer_StandStyle", kxPlayer);

namespace {

constexpr const char* kStandNoDisp = "NoDisp";
constexpr const char* kStandIn = "In";
constexpr const char* kStandOut = "Out";
constexpr const char* kStandAtk = "Atk";
constexpr const char* kStandSpecialMove = "SpecialMove";

// The actions refused during stand rush unless a fighter class frees them:
// the axis run, the normal attacks and moves, the special moves, the style
// action, the super attacks and the throw.
struct IdRange {
  int32_t first;
  int32_t last;
};
constexpr IdRange kRushBlocked[] = {{7, 7}, {49, 112}, {114, 125}, {127, 127}};

void FillRushBlockTable(int32_t* table) {
  for (const IdRange& r : kRushBlocked)
    for (int32_t id = r.first; id <= r.last; ++id) table[id] = 1;
}

}  // namespace

kxPlayer_StandStyle::kxPlayer_StandStyle(kxCharacterManager& manager) : kxPlayer(manager) {
  FillRushBlockTable(standRushBlockTable);
}

kxPlayer_StandStyle::kxPlayer_StandStyle() { FillRushBlockTable(standRushBlockTable); }

kxPlayer_StandStyle::~kxPlayer_StandStyle() {
  if (kxCharacter_Stand* s = GetStandCharacter()) {
    s->DestroyHitShapes();
    s->owner = nullptr;
  }
  standCharacter_ = nullptr;
}

void kxPlayer_StandStyle::SetStandCharacter(kxCharacter_Stand* value, int32_t charaId) {
  stand = value;
  standCharacter_ = value;
  standCharaId = charaId;
}

void kxPlayer_StandStyle::AdoptOwnStand(kxCharacterManager& manager, kxCharacter_Stand* value, int32_t charaId) {
  if (value != nullptr) manager.AddCharacter(value);
  SetStandCharacter(value, charaId);
}

void kxPlayer_StandStyle::ReleaseOwnStand() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->DestroyHitShapes();
  kxCharacterManager& manager = GetCharacterManager();
  const uint32_t id = s->GetId();
  SetStandCharacter(nullptr, standCharaId);
  if (manager.Find(id) == s) {
    manager.Remove(id);
  } else {
    s->owner = nullptr;
    kxDelete(s);
  }
}

void kxPlayer_StandStyle::ForgetStand(const kxCharacter_Stand* value) {
  if (value == nullptr || value != standCharacter_) return;
  if (stand == standCharacter_) stand = nullptr;
  standCharacter_ = nullptr;
}

kxCharacter_Stand* kxPlayer_StandStyle::ActiveStand() const {
  kxCharacter_Stand* s = GetStandCharacter();
  return s != nullptr && s->IsActive() != 0 ? s : nullptr;
}

kxCharacter_Stand* kxPlayer_StandStyle::SetUpStand() const {
  kxCharacter_Stand* s = GetStandCharacter();
  return s != nullptr && s->IsSetUp() ? s : nullptr;
}

bool kxPlayer_StandStyle::IsStandOut() const { return standOut != 0 && stand != nullptr && stand->IsSetUp(); }

int32_t kxPlayer_StandStyle::IsBlockedInStandRush(int32_t id) const {
  return id >= 0 && id < kActionIdCount ? standRushBlockTable[id] : 0;
}

// ---- Stand mode ----

void kxPlayer_StandStyle::StandOn() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  standOut = 1;
  s->SetComeOutEnabled(0);
  s->RequestStandState(kStandIn);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (GetSide() == 0 && duel != nullptr && duel->GetJudge().HasGoals())
    duel->GetJudge().NotifyScm("SCM_STAND_ON", false);
}

void kxPlayer_StandStyle::StandOff() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  standOut = 0;
  s->SetComeOutEnabled(0);
  s->RequestStandState(kStandOut);
}

void kxPlayer_StandStyle::StandOnAtOnce(int32_t raise) {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  standOut = 1;
  s->SetComeOutEnabled(0);
  s->ShowStand(raise);
}

void kxPlayer_StandStyle::StandOffAtOnce(int32_t withEffect) {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  standOut = 0;
  s->SetComeOutEnabled(0);
  s->HideStand(withEffect);
}

void kxPlayer_StandStyle::RestoreWithdrawnStand(int32_t effect, int32_t throughIn) {
  if (kxCharacter_Stand* s = GetStandCharacter(); s != nullptr && standOut != 0) s->ComeOut(effect, throughIn);
}

void kxPlayer_StandStyle::WithdrawStand(int32_t effect, int32_t unused) {
  (void)unused;
  if (kxCharacter_Stand* s = GetStandCharacter(); s != nullptr && standOut != 0) s->GoIn(effect);
}

bool kxPlayer_StandStyle::IsStandWithdrawn() const {
  const kxCharacter_Stand* s = SetUpStand();
  return s != nullptr && s->comeOutEnabled != 0;
}

void kxPlayer_StandStyle::EnableStandFollow() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->follow = 1;
  s->motionFollow = 1;
  s->Link();
}

void kxPlayer_StandStyle::DisableStandFollow() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->follow = 0;
  s->motionFollow = 0;
  s->Unlink();
}

void kxPlayer_StandStyle::SetStandJumpValue(float value) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetJumpVelocity(value);
}

void kxPlayer_StandStyle::SetStandDirection(const zokxVector3& direction, int32_t alsoPrevious) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetDirection(direction, alsoPrevious != 0);
}

void kxPlayer_StandStyle::SetStandSubDirection(const zokxVector3& direction) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetSubDirection(direction);
}

void kxPlayer_StandStyle::ReturnStandToOwner(int32_t force) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ReturnToOwnerIfDone(force);
}

void kxPlayer_StandStyle::SetStandAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                      uint32_t conditionFlags) {
  if (kxCharacter_Stand* s = GetStandCharacter())
    s->SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, 0);
}

void kxPlayer_StandStyle::BeginStandRush() {
  standRush = 1;
  if (kxCharacter_Stand* s = GetStandCharacter()) {
    s->motionFollow = 0;
    s->follow = 0;
  }
  PlayQuickStyleFlash();
}

void kxPlayer_StandStyle::ClearStandModes() {
  standRush = 0;
  standOut = 0;
}

void kxPlayer_StandStyle::HideStandForSuperAttack() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  savedStandOut = standOut;
  s->RestoreDefaultOffsets();
  s->ReturnToOwnerIfDone(1);
  s->follow = 0;
  StandOffAtOnce(0);
}

void kxPlayer_StandStyle::RestoreStandAfterSuperAttackWith(int32_t vanishEffect) {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  if (savedStandOut != 0) {
    if (!IsStandOut()) StandOnAtOnce(1);
  } else {
    s->StopCoordEffect();
    StandOffAtOnce(vanishEffect);
    standOut = 0;
  }
  s->follow = 1;
}

int32_t kxPlayer_StandStyle::IsStandFreeForOrders() const {
  const kxCharacter_Stand* s = GetStandCharacter();
  return s != nullptr ? s->actionOn : 0;
}

void kxPlayer_StandStyle::SetStandAttackState() {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->ChangeStandState(kStandAtk);
  if (s->IsStandState(kStandSpecialMove)) {
    s->GetActionManager().RequestFallOrFallback();
    s->LeaveSpecialMove(0);
  }
}

bool kxPlayer_StandStyle::IsProjectionIgnored() const { return projectionIgnore != 0; }

void kxPlayer_StandStyle::FaceStandOnDuelAxis(int32_t towardPositive, int32_t invertSubDirection) {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->SetDirectionOnDuelAxis(towardPositive, invertSubDirection, 1);
  s->UpdateFacing(0);
}

// ---- Events ----

bool kxPlayer_StandStyle::SendOwnActionEvent(int32_t kind, int32_t argument) {
  return GetActionManager().NotifyMotionEvent(kind, argument);
}

bool kxPlayer_StandStyle::SendActionEvent(int32_t kind, int32_t argument) {
  bool result = SendOwnActionEvent(kind, argument);
  if (kxCharacter_Stand* s = GetStandCharacter(); s != nullptr && standRush == 0)
    result = s->SendOwnActionEvent(kind, argument) && result;
  return result;
}

// ---- Set-up and steps ----

void kxPlayer_StandStyle::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                      const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  bodyHitSeparate = 0;
  projectionIgnore = 0;
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->SetOwner(this);
  // The Stand wears its first costume in its owner's colour.
  s->SetupStand(standCharaId, side, colour, sideSetting, isSupport);
}

void kxPlayer_StandStyle::RegisterTasks() {
  kxPlayer::RegisterTasks();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->CreateHitShapes(GetSide());
}

void kxPlayer_StandStyle::PreCtrl() {
  kxPlayer::PreCtrl();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->PreCtrl();
}

void kxPlayer_StandStyle::Ctrl() {
  kxPlayer::Ctrl();
  if (kxCharacter_Stand* s = ActiveStand()) s->Ctrl();
}

void kxPlayer_StandStyle::PostCtrlAnmAndMove() {
  if (kxCharacter_Stand* s = ActiveStand()) s->CtrlAnmAndMove();
}

void kxPlayer_StandStyle::PostAfterCharacterCollisionA() {
  if (IsCtrlEnabled() && IsPresent() && !IsInHitStop())
    if (kxCharacter_Stand* s = ActiveStand()) s->AfterCharacterCollisionA();
}

void kxPlayer_StandStyle::PostAfterCharacterCollisionWork() {
  kxCharacter_Stand* s = ActiveStand();
  if (s == nullptr) return;
  s->AfterCharacterCollisionWork();
  s->RefreshModelTransform();
  s->UpdateFaceAndEffects();
}

void kxPlayer_StandStyle::ExecuteDelayedFunctions() {
  kxPlayer::ExecuteDelayedFunctions();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ExecuteDelayedFunctions();
}

void kxPlayer_StandStyle::SetEnemy(kxPlayer* other) {
  kxPlayer::SetEnemy(other);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetEnemy(other);
}

void kxPlayer_StandStyle::ResetMoveState() {
  kxPlayer::ResetMoveState();
  if (kxCharacter_Stand* s = SetUpStand()) s->ResetMoveState();
  projectionIgnore = 0;
}

void kxPlayer_StandStyle::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  if (kxCharacter_Stand* s = SetUpStand()) s->ResetStatusForRound();
}

void kxPlayer_StandStyle::ResetForRound() {
  kxPlayer::ResetForRound();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ResetForRound();
}

void kxPlayer_StandStyle::ResetHitShapeGroup(int32_t index) {
  kxPlayer::ResetHitShapeGroup(index);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ResetHitShapeGroup(index);
}

void kxPlayer_StandStyle::OnRevive() {
  if (standOut != 0) StandOffAtOnce(0);
}

int32_t kxPlayer_StandStyle::GetItemCountV() {
  const int32_t result = kxPlayer::GetItemCountV();
  kxCharacter_Stand* s = SetUpStand();
  if (s == nullptr) return result;
  if (s->comeOutEnabled != 0) {
    standOut = 0;
    s->SetComeOutEnabled(0);
  }
  s->GetItemCountV();
  return result;
}

void kxPlayer_StandStyle::ResetPartVariant() {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ResetPartVariant();
}

void kxPlayer_StandStyle::PostDrawBody() {
  kxCharacter_Stand* s = SetUpStand();
  if (s != nullptr && standHidden == 0) s->Draw();
}

void kxPlayer_StandStyle::Show() {
  kxPlayer::Show();
  if (kxCharacter_Stand* s = GetStandCharacter())
    if (kxCharacterEffect* effects = s->GetEffects()) effects->SetGroupFlags("AURA", 1, 1);
  standHidden = 0;
}

void kxPlayer_StandStyle::Hide() {
  kxPlayer::Hide();
  if (kxCharacter_Stand* s = GetStandCharacter())
    if (kxCharacterEffect* effects = s->GetEffects()) effects->SetGroupFlags("AURA", 0, 0);
  standHidden = 1;
}

// ---- Forwarded to the Stand ----

void kxPlayer_StandStyle::SetSpeedRate(float rate) {
  kxPlayer::SetSpeedRate(rate);
  if (kxCharacter_Stand* s = SetUpStand()) s->SetSpeedRate(rate);
}

void kxPlayer_StandStyle::SetActive(int32_t active) {
  kxPlayer::SetActive(active);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetActive(active);
}

void kxPlayer_StandStyle::SetMirror(int32_t flag) {
  kxPlayer::SetMirror(flag);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetMirror(flag);
}

void kxPlayer_StandStyle::StopHitEffect() {
  kxPlayer::StopHitEffect();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->StopHitEffect();
}

void kxPlayer_StandStyle::UpdateFacing(int32_t force) {
  kxCharacter_Stand* s = GetStandCharacter();
  if (s != nullptr && s->motionFollow != 0) {
    kxPlayer::UpdateFacing(force);
    s->UpdateFacing(force);
    return;
  }
  kxPlayer::UpdateFacing(force);
}

bool kxPlayer_StandStyle::IsStandInSpecialMove() const {
  const kxCharacter_Stand* s = GetStandCharacter();
  return s != nullptr && s->IsStandState(kStandSpecialMove);
}

void kxPlayer_StandStyle::EndStandSpecialMove(int32_t flag) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->LeaveSpecialMove(flag);
}

void kxPlayer_StandStyle::ApplyStandDamageRule() {
  kxCharacter_Stand* s = GetStandCharacter();
  const kxPlayerActionCommand* current = GetActionManager().GetCurrentAction();
  if (s == nullptr || s->IsActive() == 0 || IsKindOf<const kxPlAct_Damage>(current) == nullptr) return;
  if (standRush != 0) ClearStandModes();
  if (s->IsStandState(kStandSpecialMove)) {
    s->LeaveSpecialMove(0);
    s->GetActionManager().RequestFallOrFallback();
  }
  s->follow = 1;
  s->motionFollow = 1;
  constexpr int32_t kProvoke = 144;
  if (!IsStandOut() || (IsStandWithdrawn() && GetActionManager().GetCurrentId() != kProvoke)) {
    s->RequestStandState(kStandNoDisp);
    return;
  }
  FaceStandOnDuelAxis(GetFacing(), 1);
  s->ChangeStandState("Dmg");
}

void kxPlayer_StandStyle::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer::ApplyAttackResult(hit);
  ApplyStandDamageRule();
}

// ---- The Stand goes along ----

void kxPlayer_StandStyle::SetModelFloat(float value, int32_t a, int32_t b) {
  kxPlayer::SetModelFloat(value, a, b);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetModelFloat(value, a, b);
}

void kxPlayer_StandStyle::SetModelInt(int32_t value, int32_t b) {
  kxPlayer::SetModelInt(value, b);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetModelInt(value, b);
}

void kxPlayer_StandStyle::SetClumpParams(int32_t drawParam, int32_t doubleBuffer) {
  kxPlayer::SetClumpParams(drawParam, doubleBuffer);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetClumpParams(drawParam, doubleBuffer);
}

bool kxPlayer_StandStyle::HasSnailsAnm() {
  if (!kxPlayer::HasSnailsAnm()) return false;
  StandOffAtOnce(1);
  return true;
}

bool kxPlayer_StandStyle::DisableCollision() {
  const bool own = kxPlayer::DisableCollision();
  if (kxCharacter_Stand* s = SetUpStand()) return s->DisableCollision();
  return own;
}

void kxPlayer_StandStyle::MarkEventsFired() {
  kxPlayer::MarkEventsFired();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->MarkEventsFired();
}

void kxPlayer_StandStyle::MarkAsSupport() {
  kxPlayer::MarkAsSupport();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->MarkAsSupport();
}

void kxPlayer_StandStyle::SetPartnerObjectId(int32_t id) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetPartnerObjectId(id);
  kxPlayer::SetPartnerObjectId(id);
}

void kxPlayer_StandStyle::ClearPartnerObjectId() {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ClearPartnerObjectId();
  kxPlayer::ClearPartnerObjectId();
}

void kxPlayer_StandStyle::PostCtrlCameraAfter() {
  kxPlayer::PostCtrlCameraAfter();
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr || s->GetModel() == nullptr) return;
  // The rule the fighter applies to its own model.
  bool paused = GetFreezeCountA() >= 2;
  if (!IsFreezeCountingA()) paused = IsTimeStopped();
  s->SetModelEffectsPaused(paused);
}

void kxPlayer_StandStyle::ChangePad(int32_t pad) {
  kxPlayer::ChangePad(pad);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ChangePad(pad);
}

void kxPlayer_StandStyle::ForceFallAction() {
  kxPlayer::ForceFallAction();
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ForceFallAction();
}

void kxPlayer_StandStyle::SetAnmPlayerMode(int32_t mode) {
  kxPlayer::SetAnmPlayerMode(mode);
  if (kxCharacter_Stand* s = GetStandCharacter()) s->SetAnmPlayerMode(mode);
}

void kxPlayer_StandStyle::Halt() {
  kxPlayer::Halt();
  kxCharacter_Stand* s = SetUpStand();
  if (s == nullptr) return;
  s->ResetAttachAndAttackOrder();
  s->StopCoordEffect();
  s->ResetGuardPointShapes();
  s->ResetGuardResponseShapes();
}

void kxPlayer_StandStyle::ResetMotionState() {
  kxPlayer::ResetMotionState();
  if (!IsSetUp()) return;
  if (IsStandOut())
    WithdrawStand(0);
  else
    StandOffAtOnce(0);
}

void kxPlayer_StandStyle::OnCatchNext() {
  kxPlayer::OnCatchNext();
  kxCharacter_Stand* s = GetStandCharacter();
  if (s != nullptr && s->IsStandState("Dmg")) s->ReturnToIdleState(0);
}

void kxPlayer_StandStyle::OnLockBegin() {
  StandOffAtOnce(1);
  ClearCondition52();
}

void kxPlayer_StandStyle::OnThrownBegin() {
  StandOffAtOnce(1);
  ClearCondition52();
}

void kxPlayer_StandStyle::OnThrownEnd() { StandOffAtOnce(1); }

void kxPlayer_StandStyle::StartGhhaFollow() {
  kxPlayer::StartGhhaFollow();
  // A super-attack start that turns both fighters and their Stands to the
  // duel axis would keep the Stand; no start carries that flag yet, so the
  // caught fighter's Stand always goes.
  StandOffAtOnce(0);
}

void kxPlayer_StandStyle::ApplyCounteredResult(kxDamageInfo& hit) {
  ApplyHitGroupResult(hit);
  ApplyStandDamageRule();
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxPlayer* enemy = GetEnemy();
  if (duel != nullptr && enemy != nullptr && enemy->GetSide() == 0 && duel->GetJudge().HasGoals())
    duel->GetJudge().NotifyScm("SCM_ATK_STAND_DMG", false);
}
