#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_hha.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_nmm1.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_spm3.h"
#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_spm_hittingvariableloop.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxStand_5_XOJ, "kxStand_5_XOJ", kxCharacter_Stand);

namespace {

float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<float>(system->GetFrameRate()) : 30.0f;
}

// A 30 Hz frame count at the running frame rate.
int32_t DuelFrames(float frames30) { return static_cast<int32_t>(frames30 / (30.0f / FrameRate())); }

zokxVector3 Flat(const zokxVector3& v) { return zokxVector3(v.x, v.y, 0.0f); }

float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

kxStand_5_XOJ::kxStand_5_XOJ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_5_XOJ::kxStand_5_XOJ() { Construct(); }

void kxStand_5_XOJ::Construct() {
  standOffsetDefault = kxStandOffset::Make(zokxVector3(20.0f, 50.0f, 10.0f), standOffsetDefault.targetScale);
  standOffset = standOffsetDefault;
  ResetHold();
  reflectWait = 0;
  reflectCarry = 0.0f;
}

float kxStand_5_XOJ::OwnerConstant(const char* name) const {
  const kxPlayer* from = owner != nullptr ? owner : this;
  float value = 0.0f;
  from->GetConstParam().Find(name, value);
  return value;
}

// ---- The hold ----

kxGameObjectSkill* kxStand_5_XOJ::GetHeldObject() const {
  return heldSkill != -1 ? FindSkillObject(heldSkill) : nullptr;
}

int32_t kxStand_5_XOJ::HeldPhase(const kxGameObjectSkill& skill) {
  if (skill.removalRequested != 0) return 2;
  return skill.requestedAnimation == 0 ? 0 : 1;
}

void kxStand_5_XOJ::ResetHold() {
  heldSkill = -1;
  holdTime = activeTime = 0.0f;
  holdButton = holdState = clashLevel = 0;
  offset = zokxVector3();
  clashPending = released = ending = 0;
}

kxGameObjectSkill* kxStand_5_XOJ::StartHold(int32_t skillId, int32_t button) {
  holdTime = OwnerConstant("SPA_03_HOLD_LIMIT");
  activeTime = OwnerConstant("SPA_03_ACTIVE");
  reflectWait = clashLevel = 0;
  reflectCarry = 0.0f;
  clashPending = released = ending = 0;
  heldSkill = skillId;
  holdButton = button;
  holdState = kHolding;
  kxGameObjectSkill* held = GetHeldObject();
  if (held != nullptr) held->priorityOverride = kHeldLevel;
  return held;
}

void kxStand_5_XOJ::SendHeldCommand(int32_t skillId, int32_t animation) {
  if (skillId == -1) return;
  kxGameObjectSkill* skill = FindSkillObject(skillId);
  if (skill == nullptr) return;
  skill->RequestAnimation(animation);
  // The finish is the object's end.
  if (animation == kAnmFinish) skill->RequestRemoval(0.0f);
}

void kxStand_5_XOJ::ReleaseHold(int32_t silent) {
  if (silent == 0) SendHeldCommand(heldSkill, kAnmRelease);
  holdTime = activeTime = 0.0f;
  holdButton = clashLevel = clashPending = 0;
  holdState = kReleasedByStand;
  released = 1;
}

void kxStand_5_XOJ::FinishHold() {
  if (heldSkill != -1) SendHeldCommand(heldSkill, kAnmFinish);
  ResetHold();
}

void kxStand_5_XOJ::DropHold() {
  if (holdState != kEnding)
    if (kxGameObjectSkill* held = GetHeldObject()) held->RequestRemoval(0.0f);
  ResetHold();
}

void kxStand_5_XOJ::EndHold() {
  if (holdState == kEnding || released != 0) return;
  SendHeldCommand(heldSkill, kAnmFinish);
  ResetHold();
}

void kxStand_5_XOJ::LaunchHeld() {
  kxGameObjectSkill* held = GetHeldObject();
  if (held != nullptr && HeldPhase(*held) == 0) SendHeldCommand(heldSkill, kAnmLaunch);
}

void kxStand_5_XOJ::BeginEnding() {
  if (heldSkill == -1 || (holdState != kHolding && holdState != kReleased)) return;
  ending = 1;
  holdState = kEnding;
}

void kxStand_5_XOJ::UpdateHold() {
  if (heldSkill == -1) return;
  const float rate = GetSpeedRate();
  if (reflectWait > 0) {
    // Whole frames at the Stand's speed rate: the fraction of a slowed frame
    // is carried to the next update, so a rate below 1 still runs the wait
    // out (and a rate above 1 cannot step over its end).
    reflectCarry += rate;
    const int32_t whole = static_cast<int32_t>(reflectCarry);
    reflectCarry -= static_cast<float>(whole);
    reflectWait = whole >= reflectWait ? 0 : reflectWait - whole;
    if (reflectWait == 0) {
      reflectCarry = 0.0f;
      if (clashPending != 0 && GetHeldObject() != nullptr) {
        FinishHold();
        return;
      }
      clashPending = 0;
    }
  }
  if (holdState == kHolding) {
    const kxGameObjectSkill* held = GetHeldObject();
    if (held == nullptr || held->animationStarted == 0) return;
    // The owner's pad is the one the player holds the button on.
    const kxPlayer* pad = owner != nullptr ? owner : this;
    if (pad->GetInput().TestButton(holdButton)) {
      holdTime -= rate;
      if (holdTime <= 0.0f) {
        ending = 1;
        holdState = kEnding;
      }
    } else {
      holdState = kReleased;
    }
  } else if (holdState == kEnding) {
    activeTime -= rate;
    if (activeTime <= 0.0f) FinishHold();
  }
}

// ---- Overrides ----

int32_t kxStand_5_XOJ::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (kxCharacter_Stand::ExecPositionedMotionEvent(event, next) == 0) return 0;
  if (event == nullptr) return 1;
  const kxmotion::Field name(event->text);
  if (FindNameIndex(name.c_str()) != kHoldSpotSlot) return 1;
  if (const kxGameObjectSkill* held = GetHeldObject()) {
    const zokxVector3& at = held->GetPositionRef();
    const zokxVector3& me = GetPositionRef();
    offset = zokxVector3(at.x - me.x, at.y - me.y, at.z - me.z);
  }
  return 1;
}

void kxStand_5_XOJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
}

void kxStand_5_XOJ::Ctrl() {
  kxCharacter_Stand::Ctrl();
  if (kxGame::IsEvenDuelFrame()) {
    if (kxGameObjectSkill* held = GetHeldObject())
      if (HeldPhase(*held) == 0) held->RestartTime(GetCurrentAnmFrame() + 1);
    UpdateHold();
  }
  if (ending != 0) return;
  kxGameObjectSkill* held = GetHeldObject();
  if (held == nullptr || HeldPhase(*held) != 0) return;
  const zokxVector3& me = GetPositionRef();
  held->SetPosition(zokxVector3(me.x + offset.x, me.y + offset.y, me.z + offset.z));
}

void kxStand_5_XOJ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

void kxStand_5_XOJ::OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) {
  kxGameObjectSkill* held = GetHeldObject();
  if (held == nullptr || reflectWait > 0) return;
  reflectWait = DuelFrames(OwnerConstant("SPA_03_REFLECT_ACTIVE"));
  reflectCarry = 0.0f;
  if (kind == 1) {
    ReleaseHold(0);
    held->priorityOverride = kHeldLevel;
  } else if (kind == 2) {
    clashPending = 1;
    if (skill != nullptr && skill->GetPriority() < held->GetPriority())
      clashLevel = skill->GetPriority();
    else
      FinishHold();
  } else if (kind == 4) {
    ReleaseHold(0);
  }
}

void kxStand_5_XOJ::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxCharacter_Stand::ModifySkillDamage(hit, skill);
  const kxPlayer* enemy = GetEnemy();
  if (hit == nullptr || skill == nullptr || enemy == nullptr || skill->objectId != heldSkill) return;
  const zokxVector3 from = Flat(enemy->GetPositionRef());
  const zokxVector3 object = Flat(skill->GetPositionRef());
  const zokxVector3 fighter = Flat(owner != nullptr ? owner->GetPositionRef() : GetPositionRef());
  const zokxVector3 toObject(object.x - from.x, object.y - from.y, 0.0f);
  const zokxVector3 toFighter(fighter.x - from.x, fighter.y - from.y, 0.0f);
  if (Dot(toObject, toFighter) >= 0.0f) return;
  hit->attackDirection = zokxVector3(-hit->attackDirection.x, -hit->attackDirection.y, -hit->attackDirection.z);
  if (Dot(Flat(enemy->GetMoveDirection()), Flat(enemy->GetFacingShown())) > 0.0f)
    hit->attackDirection = zokxVector3(-hit->attackDirection.x, -hit->attackDirection.y, -hit->attackDirection.z);
}

void kxStand_5_XOJ::ApplyHeldHitResult(const kxDamageInfo& hit) {
  if (heldSkill == -1 || hit.senderObjectId != heldSkill) return;
  const kxGameObjectSkill* held = GetHeldObject();
  const bool finished = held != nullptr && HeldPhase(*held) == 2;
  ReleaseHold(1);
  if (!finished) return;
  // A finished object's last hit holds both fighters' movement for a while.
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* fighter = kxGame::GetDuelPlayer2(side)) fighter->SetMoveLockFrames(DuelFrames(kMoveLockFrames));
}

void kxStand_5_XOJ::OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Stand::OnSkillHit(hit, defender);
  ApplyHeldHitResult(hit);
}

void kxStand_5_XOJ::OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) {
  kxCharacter_Stand::OnSkillGuarded(hit, defender);
  ApplyHeldHitResult(hit);
}

kxPlAct_SpecialMove* kxStand_5_XOJ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "5xoj_nmm01") return kxMakeSpmMove<kxPlAct_5_XOJ_NMM1>(this, &GetActionManager(), name, priority);
  if (kind == "5xoj_hittingVariableLoop")
    return kxMakeSpmMove<kxPlAct_5_XOJ_SPM_HittingVariableLoop>(this, &GetActionManager(), name, priority);
  if (kind == "5xoj_spm03") return kxMakeSpmMove<kxPlAct_5_XOJ_SPM3>(this, &GetActionManager(), name, priority);
  if (kind == "5xoj_hha") return kxMakeSpmMove<kxPlAct_5_XOJ_HHA>(this, &GetActionManager(), name, priority);
  return kxCharacter_Stand::CreateSpecialMove(kind, name, priority);
}
