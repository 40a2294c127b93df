// The Stand character: construction, the eight states and their callbacks,
// showing and hiding, the idle animation and the animation mapping, the
// "ME_STAND_" motion events, what the Stand forwards to its owner, and its
// set-up. Placement is in kxcharacter_standplacement.cpp, the frame steps,
// hit shapes and aura in kxcharacter_standstep.cpp.

#include "battle/player/stand/kxcharacter_stand.h"

#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_none.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxplact_spmd_connect_stand.h"
#include "battle/player/stand/kxplact_spmd_counterattack_stand.h"
#include "battle/player/stand/kxplact_spmd_hitderived_stand.h"
#include "battle/player/stand/kxplact_spmd_holddelay_stand.h"
#include "battle/player/stand/kxplact_spmd_performer_stand.h"
#include "battle/player/stand/kxplact_spmd_skillhitderived_stand.h"
#include "battle/player/stand/kxplact_spmd_touchderived_stand.h"
#include "cmn/kxgame.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxCharacter_Stand, "kxCharacter_Stand", kxPlayer);

namespace {

const char* const kNoDisp = "NoDisp";
const char* const kIn = "In";
const char* const kOut = "Out";
const char* const kNut = "Nut";
const char* const kDmg = "Dmg";
const char* const kAtk = "Atk";
const char* const kGoBack = "GoBack";
const char* const kSpecialMove = "SpecialMove";

constexpr int32_t kAnmNut = 1;             // "PL_ANM_NUT"
constexpr int32_t kAnmBasNut = 41;         // "PL_ANM_BAS_NUT"
constexpr int32_t kAnmBasCrouch = 44;      // "PL_ANM_BAS_CROUCH"
constexpr int32_t kAnmBasSNut = 51;        // "PL_ANM_BAS_S_NUT"
constexpr int32_t kAnmBasFall = 110;       // "PL_ANM_BAS_FALL"
constexpr int32_t kAnmStyleStandIn = 535;  // "PL_ANM_STY_S_IN"

constexpr int32_t kActStandRushStart = 139;  // "PL_ACT_STANDRUSH_START"
constexpr int32_t kActStyle = 112;           // "PL_ACT_STYLE"
constexpr int32_t kRequestKindStandRush = 14;

constexpr int32_t kSoundHide = 4125;
constexpr int32_t kSoundShow = 4124;

// The owner's actions during which the idle animation is left alone: run,
// the two steps, the axis run, jump, jump preparation, landing, air
// recovery and the two stylish guards.
constexpr int32_t kMovingOwnerActions[] = {3, 5, 6, 7, 9, 10, 12, 44, 137, 138};

// A name field of the parameter row, read within its 32 bytes.
bool FieldEquals(const char (&field)[32], const char* name) {
  const size_t length = strnlen(field, sizeof field);
  return std::strlen(name) == length && std::memcmp(field, name, length) == 0;
}

}  // namespace

// ---- Construction ----

kxStandOffset kxStandOffset::Make(const zokxVector3& v, float s) {
  kxStandOffset o;
  o.current = o.target = o.start = v;
  o.currentScale = o.targetScale = o.startScale = s;
  return o;
}

kxCharacter_Stand::kxCharacter_Stand() { Construct(); }

kxCharacter_Stand::kxCharacter_Stand(kxCharacterManager& manager) : kxPlayer(manager) { Construct(); }

void kxCharacter_Stand::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(60.0f, 50.0f, 10.0f), 1.1f);
  noStandOffsetDefault = noStandOffset = kxStandOffset::Make(zokxVector3(0.0f, 50.0f, 10.0f), 1.1f);
  m_isCtrlEnabled = 1;
  m_lastContactA = nullptr;
  m_lastContactB = nullptr;
  m_supportHitter = nullptr;
  RegisterStates();
  stateManager.SetChangeListener(this, &kxCharacter_Stand::OnStateChanged);
  stateManager.RequestState(kNoDisp);
}

kxCharacter_Stand::~kxCharacter_Stand() {
  // An owner still alive forgets its Stand.
  if (kxPlayer_StandStyle* style = GetStyleOwner()) style->ForgetStand(this);
  GetBodyShapes().Clear();
  GetAttackShapes().Clear();
  GetBodyCapsule().Clear();
  GetGuardPointShapes().Clear();
  GetGuardResponseShapes().Clear();
  if (kxGameObjDraw* model = GetModel()) {
    SetModel(nullptr);
    kxDelete(model);
  }
  bodyShapeOffNames.clear();
}

void kxCharacter_Stand::RegisterStates() {
  using S = kxCharacter_Stand;
  struct Row {
    const char* name;
    void (S::*enter)(zokxString);
    void (S::*leave)(zokxString);
    int32_t (S::*update)(int32_t);
  };
  // Each callback goes through its virtual slot, so a fighter's Stand that
  // replaces one is called.
  const Row rows[] = {
      {kNoDisp, &S::OnEnterNoDisp, &S::OnLeaveNoDisp, &S::UpdateNoDisp},
      {kIn, &S::OnEnterIn, &S::OnLeaveIn, &S::UpdateIn},
      {kOut, &S::OnEnterOut, &S::OnLeaveOut, &S::UpdateOut},
      {kNut, &S::OnEnterNut, &S::OnLeaveNut, &S::UpdateNut},
      {kDmg, &S::OnEnterDmg, &S::OnLeaveDmg, &S::UpdateDmg},
      {kAtk, &S::OnEnterAtk, &S::OnLeaveAtk, &S::UpdateAtk},
      {kGoBack, &S::OnEnterGoBack, &S::OnLeaveGoBack, &S::UpdateGoBack},
      {kSpecialMove, &S::OnEnterSpecialMove, &S::OnLeaveSpecialMove, &S::UpdateSpecialMove},
  };
  for (const Row& row : rows) {
    stateManager.AddState(row.name, this, row.enter, row.leave);
    stateManager.AddStateEvent(row.name, "Update", this, row.update);
  }
}

// ---- Owner ----

void kxCharacter_Stand::SetOwner(kxPlayer* player) {
  if (player != nullptr) owner = player;
}

kxPlayer_StandStyle* kxCharacter_Stand::GetStyleOwner() const { return IsKindOf<kxPlayer_StandStyle>(owner); }

int32_t kxCharacter_Stand::IsOwnerBodyHitSeparate() const {
  const kxPlayer_StandStyle* style = GetStyleOwner();
  return style != nullptr && style->IsBodyHitSeparate() ? 1 : 0;
}

bool kxCharacter_Stand::IsOwnerInStandRush() const {
  const kxPlayer_StandStyle* style = GetStyleOwner();
  return style != nullptr && style->IsStandRush();
}

bool kxCharacter_Stand::IsOwnerStandOut() const {
  const kxPlayer_StandStyle* style = GetStyleOwner();
  return style != nullptr && style->IsStandOut();
}

// ---- State machine ----

int32_t kxCharacter_Stand::ChangeStandState(const char* name) { return stateManager.ChangeState(name); }

int32_t kxCharacter_Stand::RequestStandState(const char* name) {
  if (std::strcmp(name, kGoBack) == 0 && stateManager.IsState(kNoDisp)) return 0;
  return stateManager.RequestState(name);
}

int32_t kxCharacter_Stand::UpdateStandState() {
  if (kxGame::IsEvenDuelFrame()) stateManager.Update();
  return stateManager.SendEvent("Update", 0);
}

void kxCharacter_Stand::OnStateChanged(zokxString previous, zokxString next) {
  (void)previous;
  if (next != kGoBack) {
    attackHitAllowed = 1;
    attackValid = 1;
    attackHitLanded[0] = 0;
    attackHitLanded[1] = 1;
  }
  attackHitRate = -1.0f;
}

bool kxCharacter_Stand::RoundSoundsOn() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const kxDuelJudge& judge = duel->GetJudge();
  return judge.IsActive() && judge.GetRecord(-1).result == kxDuelJudge::kUndecided;
}

int32_t kxCharacter_Stand::GetNoDispSound(int32_t leaving) const { return leaving != 0 ? kSoundShow : kSoundHide; }

void kxCharacter_Stand::PlayStandSound(int32_t soundId) {
  if (soundId < 0 || !RoundSoundsOn()) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(soundId, GetPositionRef());
}

void kxCharacter_Stand::ResetDamageRecord() {
  if (kxPlayerDamage* damage = GetDamage()) damage->ResetCurrentHit();
}

void kxCharacter_Stand::ReapplyBodyShapesOff() {
  const kxPlayerParamRow* row = GetCharaParam();
  if (row == nullptr) return;
  for (const zokxString& name : bodyShapeOffNames) {
    for (int32_t i = 0; i < 3; ++i) {
      if (!FieldEquals(row->damageBoxes[i].name, name.c_str())) continue;
      GetBodyShapes().Disable(i);
      break;
    }
  }
}

void kxCharacter_Stand::StartFiveFrameReturn() {
  const int32_t frames = static_cast<int32_t>(5.0f / (30.0f / static_cast<float>(kxActionFrameRate())));
  returnTotal = returnRemaining = frames;
  returnRemainingF = static_cast<float>(frames);
}

// ---- State callbacks ----

void kxCharacter_Stand::OnEnterNoDisp(zokxString previous) {
  (void)previous;
  LockBodyShapes(1);
  DisableBodyShape("");
  bodyShapeOffNames.clear();
  ResetAttackShapes();
  ResetGuardPointShapes();
  ResetGuardResponseShapes();
  bodyHitOn = 0;
  Disappear();
  kxCharacterBase::SetAnmInternal(kAnmBasSNut, 1.0f, -1, 0, 0, 0);
  PlayStandSound(GetNoDispSound(0));
  ResetDamageRecord();
  if (IsOwnerInStandRush()) GetStyleOwner()->ClearStandModes();
}

void kxCharacter_Stand::OnLeaveNoDisp(zokxString next) {
  (void)next;
  LockBodyShapes(0);
  PlayStandSound(GetNoDispSound(1));
}

int32_t kxCharacter_Stand::UpdateNoDisp(int32_t argument) {
  (void)argument;
  ReturnToOwnerIfDone(0);
  return 1;
}

void kxCharacter_Stand::OnEnterIn(zokxString previous) {
  (void)previous;
  ReturnToOwnerIfDone(0);
  SyncModelTransform();
  PlayAppearEffect(nullptr);
  StartAura();
  EnableBodyShape("");
  bodyHitOn = 1;
}

void kxCharacter_Stand::OnLeaveIn(zokxString next) { (void)next; }

int32_t kxCharacter_Stand::UpdateIn(int32_t argument) {
  (void)argument;
  StepReturnTimer();
  SnapToOwner(0);
  if (kxGame::IsEvenDuelFrame()) {
    const bool anyEnded = IsAnmEnd() || (owner != nullptr && owner->IsAnmEnd());
    if (anyEnded || GetCurrentAnmId() != kAnmStyleStandIn) RequestStandState(kNut);
  }
  return 1;
}

void kxCharacter_Stand::OnEnterOut(zokxString previous) { (void)previous; }

void kxCharacter_Stand::OnLeaveOut(zokxString next) {
  (void)next;
  PlayDisappearEffect(nullptr);
  StopAura();
}

int32_t kxCharacter_Stand::UpdateOut(int32_t argument) {
  (void)argument;
  if (kxGame::IsEvenDuelFrame() && (IsAnmEnd() || IsModelVisible() == 0)) {
    StopAura();
    RequestStandState(kNoDisp);
  }
  return 1;
}

void kxCharacter_Stand::OnEnterNut(zokxString previous) {
  (void)previous;
  if (returnRemaining <= 0) ReturnToOwnerIfDone(0);
  SyncModelTransform();
  EnableBodyShape("");
  bodyHitOn = 1;
  // A name none of the body shapes has disables body shape 0.
  if (owner != nullptr && owner->IsOnGround() == 0) DisableBodyShape("trall");
  motionFollow = 1;
  SyncIdleAnimation(0);
  ResetDamageRecord();
  if (IsOwnerInStandRush()) GetStyleOwner()->ClearStandModes();
}

void kxCharacter_Stand::OnLeaveNut(zokxString next) { (void)next; }

int32_t kxCharacter_Stand::UpdateNut(int32_t argument) {
  (void)argument;
  StepReturnTimer();
  SnapToOwner(0);
  return 1;
}

void kxCharacter_Stand::OnEnterDmg(zokxString previous) {
  (void)previous;
  ReturnToOwnerIfDone(0);
  SyncModelTransform();
  motionFollow = 1;
}

void kxCharacter_Stand::OnLeaveDmg(zokxString next) {
  if (next == kNoDisp) {
    PlayDisappearEffect(nullptr);
    StopAura();
  }
  follow = 1;
}

int32_t kxCharacter_Stand::UpdateDmg(int32_t argument) { return UpdateNut(argument); }

void kxCharacter_Stand::OnEnterAtk(zokxString previous) {
  ReturnToOwnerIfDone(0);
  SyncModelTransform();
  EnableBodyShape("");
  ReapplyBodyShapesOff();
  bodyShapeOffNames.clear();
  bodyHitOn = 1;
  Appear();
  if (previous == kNoDisp) StartAura();
}

void kxCharacter_Stand::OnLeaveAtk(zokxString next) {
  bodyShapeOffNames.clear();
  if (next == kNoDisp) {
    PlayDisappearEffect(nullptr);
    StopAura();
  } else if (next == kNut) {
    StartFiveFrameReturn();
  }
  ResetDamageRecord();
}

int32_t kxCharacter_Stand::UpdateAtk(int32_t argument) {
  (void)argument;
  StepReturnTimer();
  SnapToOwner(0);
  if (kxGame::IsEvenDuelFrame() && IsAnmEnd()) ReturnToIdleState(0);
  return 1;
}

void kxCharacter_Stand::OnEnterGoBack(zokxString previous) {
  (void)previous;
  returnStart = GetPositionRef();
}

void kxCharacter_Stand::OnLeaveGoBack(zokxString next) {
  if (next != kNoDisp) return;
  PlayDisappearEffect(nullptr);
  StopAura();
}

int32_t kxCharacter_Stand::UpdateGoBack(int32_t argument) {
  (void)argument;
  StepReturnTimer();
  if (kxGame::IsOddDuelFrame() && returnRemaining <= 0) {
    SnapToOwner(1);
    ReturnToIdleState(0);
  } else {
    SnapToOwner(0);
  }
  return 1;
}

void kxCharacter_Stand::OnEnterSpecialMove(zokxString previous) {
  ReturnToOwnerIfDone(0);
  SyncModelTransform();
  Appear();
  EnableBodyShape("");
  ReapplyBodyShapesOff();
  bodyShapeOffNames.clear();
  bodyHitOn = 1;
  motionFollow = 0;
  actionOn = 0;
  if (previous == kNoDisp) StartAura();
}

void kxCharacter_Stand::OnLeaveSpecialMove(zokxString next) {
  bodyShapeOffNames.clear();
  GetActionManager().RequestFallOrFallback();
  actionOn = 1;
  if (next == kNoDisp) {
    PlayDisappearEffect(nullptr);
    StopAura();
  } else if (next == kNut) {
    StartFiveFrameReturn();
  }
  ResetDamageRecord();
}

int32_t kxCharacter_Stand::UpdateSpecialMove(int32_t argument) { return UpdateNut(argument); }

// ---- Showing and hiding ----

void kxCharacter_Stand::ShowStand(int32_t effect) {
  if (effect != 0) {
    const zokxVector3& p = GetPositionRef();
    const zokxVector3 raised(p.x, p.y, p.z + 0.6f * GetBodyHeight());
    PlayAppearEffect(&raised);
  }
  StartAura();
  EnableBodyShape("");
  bodyHitOn = 1;
  Appear();
  if (stateManager.IsState(kNoDisp)) ChangeStandState(kNut);
}

void kxCharacter_Stand::HideStand(int32_t effect) {
  if (stateManager.IsState(kNoDisp) && stateManager.GetRequestedStateName().empty()) {
    Disappear();
    return;
  }
  if (effect != 0) PlayDisappearEffect(nullptr);
  StopAura();
  Disappear();
  ChangeStandState(kNoDisp);
}

void kxCharacter_Stand::ComeOut(int32_t effect, int32_t throughIn) {
  if (comeOutEnabled == 0) return;
  Appear();
  if (stateManager.IsState(kNoDisp) && stateManager.GetRequestedStateName().empty()) {
    kxCharacterBase::SetAnm(throughIn == 0 ? kAnmBasSNut : kAnmStyleStandIn, 1.0f, -1, 0, 0, 0, 0);
    RequestStandState(throughIn == 0 ? kNut : kIn);
  }
  if (throughIn == 0 && effect != 0) {
    PlayAppearEffect(nullptr);
    StartAura();
  }
  SetComeOutEnabled(0);
}

void kxCharacter_Stand::GoIn(int32_t effect) {
  HideStand(effect);
  SetComeOutEnabled(1);
}

void kxCharacter_Stand::ReturnToOwner() {
  motionFollow = 1;
  follow = 1;
  actionOn = 1;
  ReturnToOwnerIfDone(0);
}

void kxCharacter_Stand::ReturnToIdleState(int32_t immediate) {
  const char* target = IsOwnerStandOut() && !IsOwnerInStandRush() ? kNut : kNoDisp;
  if (immediate != 0)
    ChangeStandState(target);
  else
    RequestStandState(target);
}

// ---- Special moves and stand rush ----

void kxCharacter_Stand::EnterSpecialMove() {
  motionFollow = 0;
  follow = 0;
  actionOn = 0;
  RequestStandState(kSpecialMove);
}

void kxCharacter_Stand::LeaveSpecialMove(int32_t immediate) {
  motionFollow = 1;
  actionOn = 1;
  follow = 1;
  if (kxPlayer_StandStyle* style = GetStyleOwner()) style->SendActionEvent(16, 0);
  if (stateManager.IsState(kSpecialMove) && stateManager.GetRequestedStateName().empty()) ReturnToIdleState(immediate);
}

int32_t kxCharacter_Stand::StartStandRush() {
  if (owner == nullptr || IsOwnerInStandRush()) return 0;
  return owner->GetActionManager().RequestActionNow(kActStandRushStart, kRequestKindStandRush) ? 1 : 0;
}

// ---- Animation ----

void kxCharacter_Stand::SetAnmInternalIfLinked(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                               uint32_t conditionFlags, int32_t privateRow) {
  if (linked != 0 && motionFollow != 0) SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
}

void kxCharacter_Stand::SetAnmIfLinked(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                                       uint32_t conditionFlags, int32_t privateRow) {
  if (linked != 0 && motionFollow != 0) SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
}

void kxCharacter_Stand::SyncIdleAnimation(int32_t useSetAnm) {
  if (owner == nullptr) return;
  const int32_t ownerAction = owner->GetActionManager().GetCurrentId();
  for (int32_t id : kMovingOwnerActions)
    if (ownerAction == id) return;
  int32_t anmId = owner->GetActionManager().IsCurrentActionSet() ? kAnmBasCrouch : kAnmBasNut;
  if (owner->IsOnGround() == 0) anmId = kAnmBasFall;
  if (useSetAnm != 0)
    SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0);
  else
    SetAnmInternal(anmId, 1.0f, -1, 0, 0, 0);
}

int32_t kxCharacter_Stand::MapAnimationId(int32_t anmId) const {
  const kxPlayer_StandStyle* style = GetStyleOwner();
  int32_t mapped = anmId;
  if (style != nullptr) style->MapStandAnimation(&mapped, anmId);
  return HasAnm(mapped) ? mapped : anmId;
}

void kxCharacter_Stand::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                       uint32_t conditionFlags, int32_t privateRow) {
  const int32_t chosen = MapAnimationId(anmId);
  if (!HasAnm(chosen)) return;
  // The idle animation is not restarted.
  const kxGameObjDraw* model = GetModel();
  if ((anmId == kAnmBasNut || anmId == kAnmBasCrouch) && model != nullptr && model->anmId == chosen) return;
  kxPlayer::SetAnmInternal(chosen, speed, blendFrames, start, conditionFlags, privateRow);
}

// ---- Motion events ----

int32_t kxCharacter_Stand::OnME_STAND_DRAW_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  Appear();
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_DRAW_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  Disappear();
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_FOLLOW_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  follow = 1;
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_FOLLOW_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  follow = 0;
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_MOT_FOLLOW_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  motionFollow = 1;
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_MOT_FOLLOW_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  motionFollow = 0;
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_ATTACK_START(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  RequestStandState(kAtk);
  if (stateManager.IsState(kSpecialMove)) {
    GetActionManager().RequestFallOrFallback();
    LeaveSpecialMove(0);
  }
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_ATTACK_END(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  const zokxString& pending = stateManager.GetRequestedStateName();
  const bool busy = stateManager.IsState(kDmg) || stateManager.IsState(kSpecialMove) || pending == kDmg ||
                    pending == kSpecialMove || stateManager.IsState(kNoDisp);
  if (!busy) ReturnToIdleState(0);
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  const int32_t positive = event != nullptr && event->a0 > 0 ? 1 : 0;
  kxPlayer_StandStyle* style = GetStyleOwner();
  if (linked != 0 && style != nullptr)
    style->StandOnAtOnce(positive);
  else
    ShowStand(positive);
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  const int32_t positive = event != nullptr && event->a0 > 0 ? 1 : 0;
  kxPlayer_StandStyle* style = GetStyleOwner();
  if (linked != 0 && style != nullptr)
    style->StandOffAtOnce(positive);
  else
    HideStand(positive);
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_GOBACK(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  const int32_t argument = event != nullptr ? event->a0 : 0;
  const int32_t frames = static_cast<int32_t>(static_cast<float>(kxActionFrameRate()) * argument / 30.0f);
  returnTotal = returnRemaining = frames;
  returnRemainingF = static_cast<float>(frames);
  RequestStandState(kGoBack);
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_ACTION_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  actionOn = 1;
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_ACTION_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  actionOn = 0;
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_RESET_POS(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  ReturnToOwnerIfDone(1);
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_BODYHIT_SEPARATE_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (kxPlayer_StandStyle* style = GetStyleOwner()) style->bodyHitSeparate = 1;
  return 1;
}

int32_t kxCharacter_Stand::OnME_STAND_BODYHIT_SEPARATE_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (kxPlayer_StandStyle* style = GetStyleOwner()) style->bodyHitSeparate = 0;
  return 1;
}

int32_t kxCharacter_Stand::OnME_DMGHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const int32_t handled = kxPlayer::OnME_DMGHIT_OFF(event, next);
  if (event == nullptr) return handled;
  char name[sizeof event->text + 1];
  const size_t length = strnlen(event->text, sizeof event->text);
  std::memcpy(name, event->text, length);
  name[length] = '\0';
  DisableBodyShape(name);
  // At the start of the animation the coming enter callback enables every
  // body shape; the name makes it disable this one again.
  const zokxString& pending = stateManager.GetRequestedStateName();
  if (event->frame == kxMotionEventFrameSpecial1 && (pending == kAtk || pending == kSpecialMove))
    bodyShapeOffNames.push_back(zokxString(name));
  return 1;
}

// ---- Forwarding to the owner ----

int32_t kxCharacter_Stand::AddLife(float amount) { return owner != nullptr ? owner->AddLife(amount) : 0; }
int32_t kxCharacter_Stand::SubLife(float amount) { return owner != nullptr ? owner->SubLife(amount) : 0; }
void kxCharacter_Stand::SetLifeAndRecovery(float value) {
  if (owner != nullptr) owner->SetLifeAndRecovery(value);
}
void kxCharacter_Stand::SetLife(float value, int32_t resetRecovery) {
  if (owner != nullptr) owner->SetLife(value, resetRecovery);
}
float kxCharacter_Stand::SetMaxLife(float value) { return owner != nullptr ? owner->SetMaxLife(value) : 0.0f; }
int32_t kxCharacter_Stand::ApplyDamageValue(float amount, int32_t nonLethal, const kxDamageInfo* hit) {
  return owner != nullptr ? owner->ApplyDamageValue(amount, nonLethal, hit) : 0;
}
float kxCharacter_Stand::GetLife() const { return owner != nullptr ? owner->GetLife() : 0.0f; }
float kxCharacter_Stand::GetMaxLife() const { return owner != nullptr ? owner->GetMaxLife() : 0.0f; }
int32_t kxCharacter_Stand::AddGauge(float amount, int32_t kind) {
  return owner != nullptr ? owner->AddGauge(amount, kind) : 0;
}
float kxCharacter_Stand::GetGauge() const { return owner != nullptr ? owner->GetGauge() : 0.0f; }
float kxCharacter_Stand::GetGaugeMax() const { return owner != nullptr ? owner->GetGaugeMax() : 0.0f; }
bool kxCharacter_Stand::HasGauge(float amount) const { return owner != nullptr && owner->HasGauge(amount); }
int32_t kxCharacter_Stand::GetComboCount() const { return owner != nullptr ? owner->GetComboCount() : 0; }
int32_t kxCharacter_Stand::ReceiveAttack(const kxFlagSet128& attributes, const kxDamageParamRow* row,
                                         const kxDamageInfo& hit) {
  return owner != nullptr ? owner->ReceiveAttack(attributes, row, hit) : 0;
}
kxCpuSequencer* kxCharacter_Stand::GetCpu() const { return owner != nullptr ? owner->GetCpu() : nullptr; }
int32_t kxCharacter_Stand::GetStyleWord() const { return owner != nullptr ? owner->GetStyleWord() : 0; }
int32_t kxCharacter_Stand::GetFreezeCountA() const { return owner != nullptr ? owner->GetFreezeCountA() : 0; }
void kxCharacter_Stand::RequestFreezeA(int32_t frames, bool force) {
  if (owner != nullptr) owner->RequestFreezeA(frames, force);
}
kxPlayerRecoveryLife* kxCharacter_Stand::GetRecoveryLife() {
  return owner != nullptr ? owner->GetRecoveryLife() : nullptr;
}
const kxPlayerRecoveryLife* kxCharacter_Stand::GetRecoveryLife() const {
  return owner != nullptr ? static_cast<const kxPlayer*>(owner)->GetRecoveryLife() : nullptr;
}
kxPlayerCombo* kxCharacter_Stand::GetCombo() { return owner != nullptr ? owner->GetCombo() : nullptr; }
const kxPlayerCombo* kxCharacter_Stand::GetCombo() const {
  return owner != nullptr ? static_cast<const kxPlayer*>(owner)->GetCombo() : nullptr;
}
float kxCharacter_Stand::GetGhaDamageRate() const { return owner != nullptr ? owner->GetGhaDamageRate() : 0.0f; }
int32_t kxCharacter_Stand::GetGhaDamageLevel() const { return owner != nullptr ? owner->GetGhaDamageLevel() : 0; }
int32_t kxCharacter_Stand::SetGhaDamageLevel(int32_t level) {
  return owner != nullptr ? owner->SetGhaDamageLevel(level) : 0;
}

void kxCharacter_Stand::ClearAttackList() {
  if (owner != nullptr && !IsOwnerInStandRush()) owner->ClearAttackList();
}
void kxCharacter_Stand::AddAttackListId(int32_t id) {
  if (owner != nullptr && !IsOwnerInStandRush()) owner->AddAttackListId(id);
}
bool kxCharacter_Stand::IsInAttackList(int32_t id) const {
  return owner != nullptr && !IsOwnerInStandRush() && owner->IsInAttackList(id);
}

bool kxCharacter_Stand::SendOwnActionEvent(int32_t kind, int32_t argument) {
  return GetActionManager().NotifyMotionEvent(kind, argument);
}

bool kxCharacter_Stand::SendActionEvent(int32_t kind, int32_t argument) {
  bool result = SendOwnActionEvent(kind, argument);
  kxPlayer_StandStyle* style = GetStyleOwner();
  if (style != nullptr && !style->IsStandRush() && kind != 9)
    result = style->OnPartnerMotionEvent(kind, argument) && result;
  return result;
}

kxPlayer* kxCharacter_Stand::GetDamageReceiver(const kxDamageInfo& hit) {
  if (owner != nullptr && hit.attributes.Test(kxDamageAttr::OwnerThrow)) return owner;
  return this;
}

void kxCharacter_Stand::GetConditionFlags(uint32_t* flags) const {
  if (linked == 0 || owner == nullptr) {
    kxPlayer::GetConditionFlags(flags);
    return;
  }
  // The owner's word, kept as the Stand's own; during stand rush the kept
  // word.
  if (!IsOwnerInStandRush()) {
    uint32_t word = 0;
    owner->GetConditionFlags(&word);
    storedConditionFlags = word;
  }
  if (flags != nullptr) *flags = storedConditionFlags;
}

void kxCharacter_Stand::RestoreDamageShapes() {
  if (IsModelVisible() == 0 || stateManager.IsState(kNoDisp)) return;
  kxPlayer::RestoreDamageShapes();
}

bool kxCharacter_Stand::CanUseAction(int32_t id, int32_t button) {
  (void)button;
  kxHealthManager* health = owner != nullptr ? owner->GetHealthManager() : nullptr;
  if (GetActionManager().IsEnabled(id) == 0 && health != nullptr && health->IsHeavyActive()) return false;
  if (owner != nullptr && owner->IsDownState()) {
    // Out of a down state only the special moves marked for it.
    const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(GetActionManager().GetAction(id));
    return move != nullptr && (move->GetConditionFlags() & 0x80u) != 0;
  }
  return true;
}

bool kxCharacter_Stand::CanChangeAction(const kxPlayerActionRequest& pending,
                                        const kxPlayerActionRequest& request) const {
  (void)pending;
  if (request.id != kActStyle) return true;
  return stateManager.IsState(kNoDisp) || stateManager.IsState(kNut);
}

// ---- Set-up ----

void kxCharacter_Stand::SetupStand(int32_t charaId, int32_t side, int32_t colour, const kxDuelInput* sideSetting,
                                   bool isSupport) {
  // The Stand's body and motions come with its owner's files.
  if (m_charaFiles == nullptr && owner != nullptr) m_charaFiles = owner->GetCharaFileSet();
  SetupPlayer(charaId, side, 0, colour, sideSetting, isSupport);
  kxCharacterBase::SetAnmInternal(kAnmNut, 1.0f, -1, 0, 0, 0);
  ApplyPendingAnimation(0, 1, 2);
  bodyHitOn = 1;
  auraEnabled = 1;
  GetEffects()->AddGroup("AURA");
  GetEffects()->AddToGroup("T0_01", "AURA");
  float scaleValue = 0.0f;
  if (GetConstParam().Find("standAuraScale", scaleValue)) auraScale = zokxVector3(scaleValue, scaleValue, scaleValue);
  if (owner != nullptr) GetInput().SetLinkedInput(&owner->GetInput());
}

bool kxCharacter_Stand::LoadCommonParams() {
  const char* code = GetCharaCode();
  if (code == nullptr) code = "";
  char own[96], gha[96], common[96], chunk[64];
  std::snprintf(own, sizeof own, "data/spc/%sprm.bin.tgbin", code);
  std::snprintf(gha, sizeof gha, "data/spc/%sprm_gha.bin.tgbin", code);
  std::snprintf(common, sizeof common, "data/spc/Xcmn02prm.bin.tgbin");
  std::snprintf(chunk, sizeof chunk, "%sprm_mot", code);
  LoadMotionSet(kxGetLoadedDocument(own), chunk, 0);
  LoadMotionSet(kxGetLoadedDocument(common), "Xcmn02prm_mot", 1);
  // The gha rows go over the Stand's own rows; without the file nothing.
  if (const zokxTgbinDocument* document = kxGetLoadedDocument(gha)) {
    std::snprintf(chunk, sizeof chunk, "%sprm_gha", code);
    kxMotionRow* rows = nullptr;
    int32_t count = 0;
    if (LoadParamChunk(document, chunk, &rows, &count)) {
      if (GetMotionSet(0).rows != nullptr) PlaceMotionRows(GetMotionSet(0).rows, rows, count);
      FreeMotionRows(rows, count);
    }
  }
  return true;
}

void kxCharacter_Stand::RegisterIdleActions() {
  kxPlayerActionManager& actions = GetActionManager();
  actions.DeleteAllActions();
  AddAction<kxPlAct_None>(1, "Nut", 1);
  AddAction<kxPlAct_None>(2, "Nut_Crouch", 1);
  AddAction<kxPlAct_None>(11, "Nut", 1);
}

// ---- Decorator factory ----

namespace {

template <class T>
kxPlAct_SpecialMove* MakeStandDecorator(kxPlAct_SpecialMove* inner, kxCharacter_Stand* stand, const char* name,
                                        int32_t priority) {
  return kxNew<T>(inner, stand, &stand->GetActionManager(), name, priority);
}

struct StandDecoratorRow {
  const char* key;
  kxPlAct_SpecialMove* (*make)(kxPlAct_SpecialMove*, kxCharacter_Stand*, const char*, int32_t);
};

constexpr StandDecoratorRow kStandDecorators[] = {
    {"standSpmMark", &MakeStandDecorator<kxPlAct_SPMD_Performer_Stand>},
    {"connectStand", &MakeStandDecorator<kxPlAct_SPMD_Connect_Stand>},
    {"hitDerivedStand", &MakeStandDecorator<kxPlAct_SPMD_HitDerived_Stand>},
    {"touchDerivedStand", &MakeStandDecorator<kxPlAct_SPMD_TouchDerived_Stand>},
    {"skillHitDerivedStand", &MakeStandDecorator<kxPlAct_SPMD_SkillHitDerived_Stand>},
    {"holdDelayStand", &MakeStandDecorator<kxPlAct_SPMD_HoldDelay_Stand>},
    {"counterDerivedStand", &MakeStandDecorator<kxPlAct_SPMD_CounterAttack_Stand>},
};

}  // namespace

kxPlAct_SpecialMove* kxCharacter_Stand::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                           int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  for (const StandDecoratorRow& row : kStandDecorators)
    if (key == row.key) return row.make(inner, this, name, priority);
  return nullptr;
}
