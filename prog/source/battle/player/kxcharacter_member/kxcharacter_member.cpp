// The team member: construction, its two added states and the Stand states
// it replaces, special-move hand-over, coming out, its control step, its
// hit shapes, the reaction to hits on its own body and its damage kind.
// Following and facing are in kxcharacter_memberfollow.cpp.

#include "battle/player/kxcharacter_member/kxcharacter_member.h"

#include "battle/player/kxcharacter_member/kxplact_axismove_member.h"
#include "battle/player/kxcharacter_member/kxplact_just_guard_member.h"
#include "battle/player/kxcharacter_member/kxplact_nut_member.h"
#include "battle/player/kxcharacter_member/kxplact_provoke_member.h"
#include "battle/player/kxcharacter_member/kxplact_run_member.h"
#include "battle/player/kxcharacter_member/kxplact_stepdash_member.h"
#include "battle/player/kxcharacter_member/kxplact_style_memberinout.h"

#include <cstring>
#include <string>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxCharacter_Member, "kxCharacter_Member", kxCharacter_Stand);

namespace {

const char* const kDmgOwner = "DmgOwner";
const char* const kMoveToOwner = "MoveToOwner";
const char* const kNut = "Nut";
const char* const kDmg = "Dmg";
const char* const kSpecialMove = "SpecialMove";
const char* const kGoBack = "GoBack";

constexpr int32_t kAnmBasNut = 41;          // "PL_ANM_BAS_NUT"
constexpr int32_t kAnmBasLand = 109;        // "PL_ANM_BAS_LAND"
constexpr int32_t kAnmDmgNutJl = 196;       // "PL_ANM_DMG_NUT_JL"
constexpr int32_t kAnmDmgAir = 206;         // "PL_ANM_DMG_AIR"
constexpr int32_t kAnmAirRecovery = 252;    // "PL_ANM_BAS_AIR_RECOVERY"
constexpr int32_t kAnmSpecial01 = 463;      // "PL_ANM_BAS_SPECIAL_01"
constexpr int32_t kAnmSpecial02 = 466;      // "PL_ANM_BAS_SPECIAL_02"
constexpr int32_t kAnmSpecial03 = 469;      // "PL_ANM_BAS_SPECIAL_03"
constexpr int32_t kAnmStyleStandIn = 535;   // "PL_ANM_STY_S_IN"
constexpr int32_t kAnmSprtEntryBack = 655;  // "PL_ANM_SPRT_ENTRY_BACK"

constexpr int32_t kActNut = 1;             // "PL_ACT_NUT"
constexpr int32_t kActRunAxis = 7;         // "PL_ACT_RUN_AXIS"
constexpr int32_t kActDmgThrow = 18;       // "PL_ACT_DMG_THROW"
constexpr int32_t kActDmgLock = 38;        // "PL_ACT_DMG_LOCK"
constexpr int32_t kActStyle = 112;         // "PL_ACT_STYLE"
constexpr int32_t kActGhhaFlw = 126;       // "PL_ACT_GHHA_FLW"
constexpr int32_t kActJustGuard = 136;     // "PL_ACT_JUST_GUARD"
constexpr int32_t kActStylishGuard = 138;  // "PL_ACT_STYLISH_GUARD"

constexpr int32_t kHitEffectId = 6;
constexpr int32_t kSoundBodyHit = 0x1010;

void MemberDamageContact(void* userData, kxCollisionContact* contact) {
  if (auto* m = IsKindOf<kxCharacter_Member>(static_cast<kxGameActor*>(userData))) m->OnDamageTouch(contact);
}

}  // namespace

// ---- Construction ----

kxCharacter_Member::kxCharacter_Member(kxCharacterManager& manager) : kxCharacter_Stand(manager) {
  followChooser = kxNew<kxMemberFollowChooser>(this);
  using M = kxCharacter_Member;
  stateManager.AddState(kDmgOwner, this, &M::OnEnterDmgOwner, &M::OnLeaveDmgOwner);
  stateManager.AddStateEvent(kDmgOwner, "Update", this, &M::UpdateDmgOwner);
  stateManager.AddState(kMoveToOwner, this, &M::OnEnterMoveToOwner, &M::OnLeaveMoveToOwner);
  stateManager.AddStateEvent(kMoveToOwner, "Update", this, &M::UpdateMoveToOwner);
}

kxCharacter_Member::~kxCharacter_Member() {
  kxDelete(followChooser);
  followChooser = nullptr;
}

void kxCharacter_Member::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  AddAction<kxPlAct_Nut_Member>(1, "Nut", 1);
  AddAction<kxPlAct_Nut_Member>(2, "Nut_Crouch", 1);
  AddAction<kxPlAct_Run_Member>(3, "Run", 2);
  AddAction<kxPlAct_FrontStepDash_Member>(5, "FrontDash", 2);
  AddAction<kxPlAct_BackStepDash_Member>(6, "BackDash", 2);
  AddAction<kxPlAct_AxisMove_Member>(7, "RunAxis", 2);
  AddAction<kxPlAct_Provoke_Member>(144, "Provoke", 6);
  AddAction<kxPlAct_Style_MemberInOut>(112, "Style", 6);
  AddAction<kxPlAct_Just_Guard_Member>(136, "JustGuard", 4);
}

void kxCharacter_Member::PlayAnm(int32_t anmId) { SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0); }

void kxCharacter_Member::ResetMoveState() {
  kxCharacter_Stand::ResetMoveState();
  SetAutoTurnEnabled(1);
  extraHitCount = 0;
  airDamage = 0;
  returnAfterDamage = 0;
  projectionIgnore = 0;
  moveHold = 0;
}

bool kxCharacter_Member::FallWithFacingKept() {
  fallGuard = 1;
  const bool result = GetActionManager().RequestFallAndApply();
  fallGuard = 0;
  return result;
}

void kxCharacter_Member::PlayStyleAction() {
  ChangeAction(kActStyle, 0);
  GetActionManager().ApplyRequest();
}

// ---- The two added states ----

void kxCharacter_Member::OnEnterDmgOwner(zokxString previous) {
  (void)previous;
  if (IsTimeStopped()) return;
  GetActionManager().RequestFallAndApply();
  PlayAnm(kAnmSpecial01);
  ResetMotionOffsets();
}

void kxCharacter_Member::OnLeaveDmgOwner(zokxString next) {
  (void)next;
  returnAfterDamage = 0;
}

int32_t kxCharacter_Member::UpdateDmgOwner(int32_t argument) {
  (void)argument;
  if (!kxGame::IsEvenDuelFrame() || !IsAnmEnd()) return 1;
  const int32_t anm = GetCurrentAnmId();
  if (anm == kAnmSpecial01 || anm == kAnmSpecial02) {
    const int32_t ownerAction = owner != nullptr ? owner->GetActionManager().GetCurrentId() : 0;
    const bool ownerHeld = ownerAction == kActDmgThrow || ownerAction == kActDmgLock || ownerAction == kActGhhaFlw;
    if (extraHitCount >= 1) {
      PlayAnm(kAnmSpecial02);
      extraHitCount -= 1;
    } else if (ownerHeld && owner->HasPinnedMatrix()) {
      PlayAnm(kAnmSpecial02);
      extraHitCount = 1;
    } else {
      PlayAnm(kAnmSpecial03);
    }
    return 1;
  }
  if (returnAfterDamage != 0) {
    RequestStandState(kMoveToOwner);
  } else {
    ReturnToIdleState(0);
    PlayAnm(kAnmBasNut);
  }
  return 1;
}

void kxCharacter_Member::OnEnterMoveToOwner(zokxString previous) {
  (void)previous;
  SetAutoTurnEnabled(0);
}

void kxCharacter_Member::OnLeaveMoveToOwner(zokxString next) {
  (void)next;
  SetAutoTurnEnabled(1);
  SetDirectionOnDuelAxis(GetFacing(), 0, 1);
  const int32_t wanted = GetFacing() == 0 ? 1 : 0;
  if (GetModel() != nullptr && GetModelFlip() != wanted) SetMirrorMode(wanted);
}

// ---- The Stand states the member replaces ----

void kxCharacter_Member::OnEnterIn(zokxString previous) {
  (void)previous;
  PlaceAtOwner(1, owner != nullptr ? owner->GetFacing() : GetFacing());
  SyncModelTransform();
  motionFollow = 0;
  EnableBodyShape("");
  bodyHitOn = 1;
}

int32_t kxCharacter_Member::UpdateIn(int32_t argument) {
  (void)argument;
  StepReturnTimer();
  SnapToOwner(0);
  if (kxGame::IsEvenDuelFrame()) {
    const int32_t anm = GetCurrentAnmId();
    const bool entering = !IsAnmEnd() && (anm == kAnmStyleStandIn || anm == kAnmSprtEntryBack);
    if (!entering) {
      GetActionManager().RequestFallAndApply();
      RequestStandState(kNut);
    }
  }
  return 1;
}

void kxCharacter_Member::OnEnterOut(zokxString previous) {
  (void)previous;
  if (kxPlayer_StandStyle* style = GetStyleOwner()) style->bodyHitSeparate = 0;
}

void kxCharacter_Member::OnEnterNut(zokxString previous) {
  (void)previous;
  if (kxPlayer_StandStyle* style = GetStyleOwner()) style->bodyHitSeparate = 1;
  follow = 0;
  motionFollow = 0;
  if (returnRemaining <= 0) ReturnToOwnerIfDone(0);
  SyncModelTransform();
  EnableBodyShape("");
  bodyHitOn = 1;
  if (kxPlayerDamage* damage = GetDamage()) damage->ResetCurrentHit();
}

int32_t kxCharacter_Member::UpdateNut(int32_t argument) {
  (void)argument;
  follow = 0;
  StepReturnTimer();
  const int32_t current = GetActionManager().GetCurrentId();
  if (current == kActRunAxis || current == kActJustGuard) SnapToOwner(1);
  if (kxGame::IsEvenDuelFrame() && followChooser != nullptr) {
    const int32_t chosen = followChooser->GetChosenAction();
    if (chosen != 0 && chosen != current) ChangeAction(chosen, 0);
  }
  return 1;
}

void kxCharacter_Member::OnEnterDmg(zokxString previous) {
  (void)previous;
  if (ChangeAction(kActNut, 0) != 0) GetActionManager().ApplyRequest();
  PlayAnm(airDamage != 0 ? kAnmDmgAir : kAnmDmgNutJl);
  PlaceOnOwnerLine();
  ResetMotionOffsets();
}

void kxCharacter_Member::StartDrawTransition(int32_t frames60, float value) {
  // The colour table counts 30-Hz frames.
  const float frames30 = static_cast<float>(frames60) * 0.5f;
  kxColorFlash flash;
  flash.kind = kxColorFlash::kFadeOut;
  flash.color[0] = flash.color[1] = flash.color[2] = 1.0f;
  flash.value = value;
  flash.step = frames30 > 0.0f ? value / frames30 : value;
  SetColorFlash(1, flash);
}

void kxCharacter_Member::OnLeaveDmg(zokxString next) {
  (void)next;
  airDamage = 0;
}

int32_t kxCharacter_Member::UpdateDmg(int32_t argument) {
  (void)argument;
  if (!kxGame::IsEvenDuelFrame()) return 1;
  const int32_t anm = GetCurrentAnmId();
  if (anm == kAnmDmgAir) {
    if (stateManager.GetFrameCount() > 5) PlayAnm(kAnmAirRecovery);
  } else if (anm == kAnmAirRecovery) {
    if (IsAnmEnd() || GetGroundState() == kStanding) SetAnmInternal(kAnmBasLand, 1.0f, -1, 0, 0, 0);
  } else if (IsAnmEnd()) {
    RequestStandState(kMoveToOwner);
  }
  return 1;
}

int32_t kxCharacter_Member::UpdateGoBack(int32_t argument) {
  (void)argument;
  StepReturnTimer();
  SnapToOwner(1);
  if (kxGame::IsOddDuelFrame() && returnRemaining < 1) ReturnToIdleState(0);
  return 1;
}

void kxCharacter_Member::OnLeaveSpecialMove(zokxString next) {
  bodyShapeOffNames.clear();
  const bool ownerHurt =
      owner != nullptr && IsKindOf<kxPlAct_Damage>(owner->GetActionManager().GetCurrentAction()) != nullptr;
  if (!ownerHurt && next != kGoBack && next != kDmg) GetActionManager().RequestFallOrFallback();
  actionOn = 1;
  if (next == kNut) {
    const int32_t frames = static_cast<int32_t>(5.0f / (30.0f / static_cast<float>(kxActionFrameRate())));
    returnTotal = returnRemaining = frames;
    returnRemainingF = static_cast<float>(frames);
  }
  if (kxPlayerDamage* damage = GetDamage()) damage->ResetCurrentHit();
}

int32_t kxCharacter_Member::UpdateSpecialMove(int32_t argument) {
  (void)argument;
  if (IsTimeStopped()) return 1;
  StepReturnTimer();
  SnapToOwner(0);
  return 1;
}

int32_t kxCharacter_Member::OnME_STAND_GOBACK(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (stateManager.IsState(kDmg) || GetRequestedStandState() == kDmg) return 1;
  return kxCharacter_Stand::OnME_STAND_GOBACK(event, next);
}

void kxCharacter_Member::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  // The command name, read within its field.
  const size_t length = strnlen(event->text, sizeof event->text);
  const std::string command(event->text, length);
  if (command == "PROJECTION_IGNORE") projectionIgnore = 1;
  if (command == "PROJECTION_DEFAULT") projectionIgnore = 0;
}

void kxCharacter_Member::OnEvent(const kxEventRecord* event) {
  static const uint32_t kCancelTimeStopped = kxEventNameHash("CancelTimeStopped");
  if (event != nullptr && owner != nullptr && event->nameHash == kCancelTimeStopped && event->argCount > 0 &&
      static_cast<int32_t>(event->args[0].value) == GetSide()) {
    m_facing = owner->GetFacing();
    if (GetModel() != nullptr && owner->GetModel() != nullptr) SetMirrorMode(owner->GetModelFlip());
  }
  kxCharacter_Stand::OnEvent(event);
}

void kxCharacter_Member::CtrlFall() {
  if (moveHold != 0 || kxBattleDirectionManager::GetKind() == 18) return;
  kxCharacter_Stand::CtrlFall();
}

// ---- Special moves, coming out, linked animations ----

void kxCharacter_Member::EnterSpecialMove() {
  m_facingPrev = GetFacing();
  if (owner != nullptr) m_facing = owner->GetFacing();
  SetDirectionOnDuelAxis(m_facing, 0, 1);
  UpdateFacing(0);
  if (kxPlayer_StandStyle* style = GetStyleOwner()) style->bodyHitSeparate = 0;
  kxCharacter_Stand::EnterSpecialMove();
}

void kxCharacter_Member::LeaveSpecialMove(int32_t immediate) {
  kxPlayer_StandStyle* style = GetStyleOwner();
  if (style != nullptr) style->bodyHitSeparate = 1;
  motionFollow = 0;
  follow = 0;
  actionOn = 1;
  if (style != nullptr) style->SendActionEvent(16, 0);
  if (stateManager.IsState(kSpecialMove) && GetRequestedStandState().empty()) ReturnToIdleState(immediate);
}

void kxCharacter_Member::ComeOut(int32_t effect, int32_t throughIn) {
  if (comeOutEnabled != 0 && owner != nullptr) {
    PlaceAtOwner(1, owner->GetFacing());
    UpdateFacingSide(1);
    UpdateFacing(0);
    SetDirectionOnDuelAxis(owner->GetFacing(), 0, 1);
    SyncModelTransform();
    GetActionManager().RequestFallAndApply();
  }
  kxCharacter_Stand::ComeOut(effect, throughIn);
}

void kxCharacter_Member::SetAnmInternalIfLinked(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                                uint32_t conditionFlags, int32_t privateRow) {
  if (anmId == kAnmBasLand) return;
  kxCharacter_Stand::SetAnmIfLinked(anmId, speed, blendFrames, start, 0, conditionFlags, privateRow);
}

void kxCharacter_Member::SetAnmIfLinked(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                                        uint32_t conditionFlags, int32_t privateRow) {
  if (anmId == kAnmBasLand) return;
  kxCharacter_Stand::SetAnmIfLinked(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
}

// ---- Control step ----

void kxCharacter_Member::Ctrl() {
  const bool logic = kxGame::IsEvenDuelFrame();
  if (logic && followChooser != nullptr) followChooser->Update();
  kxCharacter_Stand::Ctrl();
  if (!logic) return;
  if (stateManager.IsState(kSpecialMove)) {
    const kxPlayer* enemy = owner != nullptr ? owner->GetEnemy() : nullptr;
    const int32_t enemyAction = enemy != nullptr ? enemy->GetActionManager().GetCurrentId() : 0;
    if (enemyAction != kActJustGuard && enemyAction != kActStylishGuard) bodyHitOn = 1;
    return;
  }
  // Outside a special move the member's shapes stay off, whatever a motion
  // event opened.
  bodyHitOn = 0;
  ResetAttackShapes();
  DisableBodyShape("");
  ResetGuardPointShapes();
  ResetGuardResponseShapes();
}

// ---- Hit shapes ----

void kxCharacter_Member::CreateHitShapes(int32_t side) { kxCharacter_Stand::CreateHitShapes(side); }

void kxCharacter_Member::BuildDamageShapes(int32_t side, kxHitBoxParam param) {
  // The member's own body: of the two bits a Stand's damage boxes test, a
  // member of side 0 keeps 65 only and one of side 1 keeps 64 only; the
  // boxes report to the member itself.
  if (side == 0) param.mask.words[2] &= ~0x1u;
  if (side == 1) param.mask.words[2] &= ~0x2u;
  param.priority = isSupport != 0 ? 3 : 7;
  kxHitObbGroup::Build(GetBodyShapes(), this, param, &MemberDamageContact);
  GetBodyShapes().DisableAll();
}

void kxCharacter_Member::OnDamageTouch(kxCollisionContact* contact) {
  if (contact == nullptr) return;
  const kxPlayer* attacker = nullptr;
  if (contact->otherOwnerId >= 0) {
    const uint32_t id = static_cast<uint32_t>(contact->otherOwnerId);
    attacker = IsKindOf<kxPlayer>(static_cast<kxGameActor*>(GetCharacterManager().Find(id)));
    if (attacker == nullptr) {
      if (const kxGameObjectSkill* skill = FindSkillObject(contact->otherOwnerId))
        attacker = IsKindOf<kxPlayer>(skill->GetOwner());
    }
  }
  if (attacker != nullptr) {
    const kxHitShapeGroup* group = attacker->GetHitShapeGroup(0);
    if (group == nullptr || GetDamageParam(group->spec.damageId) == nullptr) return;
  }
  OnHitInSpecialMove(contact->point);
}

void kxCharacter_Member::OnHitInSpecialMove(const zokxVector3& position) {
  if (!stateManager.IsState(kSpecialMove)) return;
  kxEffectRequest request;
  request.effectId = kHitEffectId;
  request.hasPosition = 1;
  request.position = position;
  GetEffects()->PlayRequest(kHitEffectId, "HIT", request);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kSoundBodyHit, -1);
  LeaveSpecialMove(0);
  RequestStandState(kDmg);
}

int32_t kxCharacter_Member::ChooseDamageKind(int32_t anmId) const {
  if (IsDead()) return 6;
  if (anmId == kAnmSpecial01 || anmId == kAnmSpecial02 || anmId == kAnmSpecial03) return 5;
  return GetLife() >= 350.0f ? 2 : 3;
}
