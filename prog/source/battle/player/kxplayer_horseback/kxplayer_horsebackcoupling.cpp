// The horseback style's per-frame coupling of rider and horse: the rider on
// the saddle, the horse given the rider's velocities and directions, the
// style's movement step and body capsule, the riding twins of the rider's
// animations, and the queries the horse answers while the fighter rides.

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxanmmirror.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/kxbattledirectionmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"

namespace {

constexpr float kStageRadius = 650.0f;
constexpr float kStageReturnRadius = 649.0f;
constexpr float kGroundProbeLift = 50.0f;
constexpr float kRiderCapsuleDrop = 100.0f;
constexpr float kRiderCapsuleRadius = 100.0f;
constexpr float kMinCapsuleHeight = 30.0f;
constexpr float kHeavyLandingSpeed = -42.0f;
constexpr int32_t kMotionEventLanding = 9;
constexpr int32_t kCommonStep = 2, kCommonLandingLight = 3, kCommonLandingHeavy = 4;
constexpr uint32_t kStepSound = 5, kLandingSound = 6;
// The chest of a body: this share of its height above the actor.
constexpr float kChestHeightRate = 0.65f;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

// A position farther than the stage radius from the centre (in the ground
// plane) is put back just inside it, keeping its height; false when it lies
// inside.
bool PutBackInsideStage(const zokxVector3& p, const zokxVector3& centre, zokxVector3* out) {
  const zokxVector3 d(p.x - centre.x, p.y - centre.y, 0.0f);
  const float distance = d.Length();
  if (distance <= kStageRadius) return false;
  const zokxVector3 back = Mul(d, kStageReturnRadius / distance);
  *out = zokxVector3(centre.x + back.x, centre.y + back.y, p.z);
  return true;
}

// The riding twins. The source ids in these ranges map to the animation
// whose name is their own with "R" inserted after the group component
// ("PL_ANM_ATK_5L" -> "PL_ANM_ATK_R_5L"); three more follow no rule.
constexpr int32_t kTwinRanges[][2] = {{41, 50},   {72, 73},   {84, 88},   {90, 91},   {105, 112},
                                      {129, 148}, {169, 170}, {175, 179}, {183, 183}, {196, 206},
                                      {255, 263}, {303, 342}, {546, 560}};
constexpr int32_t kSpecialTwins[][2] = {{1, 61}, {477, 483}, {478, 484}};

// The twin of every id (the id itself for none), built once from the
// animation names.
const std::array<int16_t, kxAnimationIdCount>& TwinTable() {
  static const std::array<int16_t, kxAnimationIdCount> table = [] {
    std::array<int16_t, kxAnimationIdCount> t{};
    for (int32_t i = 0; i < kxAnimationIdCount; ++i) t[i] = static_cast<int16_t>(i);
    for (const auto& s : kSpecialTwins) t[s[0]] = static_cast<int16_t>(s[1]);
    for (const auto& range : kTwinRanges) {
      for (int32_t id = range[0]; id <= range[1]; ++id) {
        const std::string name = kxGetAnimationNameOfId(id);
        // "PL_ANM_" and the group component, then "R_".
        const size_t group = name.find('_', 7);
        if (group == std::string::npos) continue;
        const std::string twin = name.substr(0, group + 1) + "R_" + name.substr(group + 1);
        if (const int32_t j = kxGetAnimationIdOfName(twin.c_str()); j != 0) t[id] = static_cast<int16_t>(j);
      }
    }
    return t;
  }();
  return table;
}

float ParamRadius(const kxCharacterBase& c) {
  const kxPlayerParamRow* row = c.GetCharaParam();
  return row != nullptr ? static_cast<float>(row->bodyHitSize) : 0.0f;
}
zokxVector3 Coord(const kxCharacterBase& c, const char* name) {
  zokxVector3 p = c.GetPositionRef();
  c.GetCoordPosition(&p, name);
  return p;
}

}  // namespace

// ---- The riding animation table ----

int32_t kxRidingTwinAnimationId(int32_t id) { return id >= 0 && id < kxAnimationIdCount ? TwinTable()[id] : id; }

bool kxPlayer_HorsebackStyle::RemapAnimationId(int32_t* outId, int32_t inId) const {
  const int32_t twin = riding != 0 ? kxRidingTwinAnimationId(inId) : inId;
  if (outId != nullptr) *outId = twin;
  return twin != inId;
}

int32_t kxPlayer_HorsebackStyle::GetMappedAnmId(int32_t anmId) const {
  int32_t twin = anmId;
  return RemapAnimationId(&twin, anmId) && GetAnmData(twin, 0) != nullptr ? twin : anmId;
}

void kxPlayer_HorsebackStyle::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                             uint32_t conditionFlags, int32_t privateRow) {
  // The fighter's start plays the mapped id (the twin when it has data).
  if (GetAnmData(GetMappedAnmId(anmId), 0) != nullptr)
    kxPlayer::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  // The horse gets the requested id and remaps it through this table itself.
  if (IsHorseReady()) horse->RequestAnm(anmId, speed, blendFrames, start, conditionFlags, 0);
}

bool kxPlayer_HorsebackStyle::SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                                     uint32_t conditionFlags, int32_t privateRow) {
  const bool started = kxPlayer::SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
  if (IsHorseReady()) horse->RequestAnmEx(anmId, speed, blendFrames, start, flag, conditionFlags, 0);
  return started;
}

// ---- Saddle placement ----

void kxPlayer_HorsebackStyle::ComputeSaddlePlacement(zokxVector3* actorPosition, zokxVector3* modelPosition,
                                                     zokxVector3* up, zokxVector3* side) const {
  if (horse == nullptr) return;
  zokxMatrix44 m = zokxMatrix44::IdentityMatrix();
  if (!horse->GetRideMatrix(&m)) m.SetTranslation(horse->GetPositionRef());
  const zokxVector3 at = m.GetTranslation();
  m.SetTranslation(0.0f, 0.0f, 0.0f);
  if (up != nullptr) {
    zokxVector3 v = *up;
    zokxMatrix44::TransformVector(m, *up, v);
  }
  if (side != nullptr) {
    zokxVector3 v = *side;
    zokxMatrix44::TransformVector(m, *side, v);
  }
  if (actorPosition != nullptr) *actorPosition = at;
  if (modelPosition != nullptr)
    *modelPosition = zokxVector3(at.x, at.y, at.z - horse->GetPositionRef().z + horse->GetPositionAddress()->z);
}

void kxPlayer_HorsebackStyle::PlaceOnSaddle() {
  zokxVector3 at, model;
  zokxVector3 up(0.0f, 0.0f, 1.0f), side(0.0f, -1.0f, 0.0f);
  ComputeSaddlePlacement(&at, &model, &up, &side);
  SetPosition(at);
  SetGroundPosition(model);
  SetUp(up);
  SetDirection(side, true);
}

void kxPlayer_HorsebackStyle::HorseToRider() {
  if (horse == nullptr) return;
  horse->SetPosition(GetPositionRef());
  horse->SetGroundPosition(*kxCharacterBase::GetPositionAddress());
  horse->SetDirection(GetFacingShown(), true);
  horse->SetSubDirection(GetMoveDirection());
  horse->SyncModelTransform();
}

kxRiderSnapshot kxPlayer_HorsebackStyle::TakeSnapshot() {
  kxRiderSnapshot s;
  s.velocity = GetMovement().displacement;
  s.forwardSpeed = GetMovement().forwardSpeed;
  s.verticalSpeed = GetMovement().verticalSpeed;
  s.secondVelocity = GetSavedMovement().displacement;
  s.modelPosition = *kxCharacterBase::GetPositionAddress();
  s.up = GetUp();
  s.facing = GetFacingTarget();
  s.baseFacing = GetFacingShown();
  s.subDirection = GetMoveDirection();
  return s;
}

void kxPlayer_HorsebackStyle::RestoreTransform(const kxRiderSnapshot& s) {
  SetGroundPosition(s.modelPosition);
  SetUp(s.up);
  SetDirection(s.baseFacing, true);
  SetDirection(s.facing, false);
  SetSubDirection(s.subDirection);
}

// ---- The per-frame steps ----

void kxPlayer_HorsebackStyle::PreCtrl() {
  if (kxGame::IsEvenDuelFrame() && IsCtrlEnabled() && IsHorseReady()) horse->ProcessDirectDamage();
  kxPlayer::PreCtrl();
}

void kxPlayer_HorsebackStyle::Ctrl() {
  kxPlayer::Ctrl();
  if (IsHorseBusy()) {
    // In the saddle only the parameter row's third body record is hit.
    if (const kxPlayerParamRow* row = GetCharaParam()) {
      char name[sizeof(row->damageBoxes[2].name) + 1] = {};
      std::memcpy(name, row->damageBoxes[2].name, sizeof(row->damageBoxes[2].name));
      SelectHurtShapeSet(name);
      seatedHurtShapes = 1;
    }
  } else if (seatedHurtShapes != 0) {
    // Off the horse the whole body is hit again.
    SelectHurtShapeSet("");
    seatedHurtShapes = 0;
  }
  if (riding != 0 && horse != nullptr) {
    if (kxGame::IsOddDuelFrame() && kxGame::BothPlayersReady() && IsCtrlEnabled() && !IsInHitStop() &&
        !IsHitStopPending()) {
      // The in-between model pose keeps the up vector and base facing of
      // the last odd frame.
      const kxRiderSnapshot saved = TakeSnapshot();
      SetUp(oddFrameSnapshot.up);
      SetDirection(oddFrameSnapshot.baseFacing, true);
      SetDirection(saved.facing, false);
      SyncModelTransform();
      RestoreTransform(saved);
    }
    horse->GetMovement().displacement = GetMovement().displacement;
    horse->GetSavedMovement().displacement = GetSavedMovement().displacement;
    horse->SetSubDirection(GetMoveDirection());
    horse->SetDirection(GetFacingShown(), true);
  }
  if (horse != nullptr) horse->Ctrl();
}

void kxPlayer_HorsebackStyle::AfterCharacterCollisionA() {
  PushHeap();
  if (IsCtrlEnabled() && IsPresent() && !IsInHitStop()) {
    const bool holds = kxBattleDirectionManager::IsDirectionKind(6, -1) ||
                       kxBattleDirectionManager::IsDirectionKind(4, -1) ||
                       kxBattleDirectionManager::IsDirectionKind(9, -1);
    if (!holds && !IsHitStopPending()) {
      const float push = StepSupportKnockback() + StepKnockback();
      zokxVector3 axis(0.0f, 0.0f, 0.0f);
      if (kxGame::Get().owned.duelManager != nullptr && kxPlayer::GetDuelAxis(axis)) {
        kxMoveRecord& m = GetMovement();
        m.displacement = Add(m.displacement, Mul(axis, m_facing != 0 ? -push : push));
      }
    }
    if (riding != 0 && horse != nullptr) {
      horse->AfterCollision();
      collisionSnapshot = TakeSnapshot();
      ResetMove();
      PlaceOnSaddle();
      kxPlayer::AfterCharacterCollisionA();
      if (kxGame::IsOddDuelFrame()) oddFrameSnapshot = TakeSnapshot();
    } else {
      if (horseFollowsRider != 0) HorseToRider();
      if (horse != nullptr) horse->AfterCollision();
      kxPlayer::AfterCharacterCollisionA();
    }
  } else {
    kxPlayer::AfterCharacterCollisionA();
  }
  PopHeap();
}

void kxPlayer_HorsebackStyle::AfterCharacterCollisionWork() {
  PushHeap();
  if (IsCtrlEnabled() && IsPresent() && !IsInHitStop()) {
    const bool wasRiding = riding != 0;
    kxPlayer::AfterCharacterCollisionWork();
    if (wasRiding) {
      SetDirection(collisionSnapshot.baseFacing, true);
      SetDirection(collisionSnapshot.facing, false);
      kxMoveRecord& m = GetMovement();
      m.displacement = collisionSnapshot.velocity;
      // The logic frame's speeds, for its in-between frame's movement step.
      if (kxGame::IsEvenDuelFrame() && !kxGame::IsOddDuelFrame()) {
        m.forwardSpeed = collisionSnapshot.forwardSpeed;
        m.verticalSpeed = collisionSnapshot.verticalSpeed;
      }
      GetSavedMovement().displacement = collisionSnapshot.secondVelocity;
    }
    if (horse != nullptr) {
      horse->UpdateFaceAndEffects();
      horse->UpdateRiderLimbs();
    }
  } else {
    kxPlayer::AfterCharacterCollisionWork();
  }
  PopHeap();
}

void kxPlayer_HorsebackStyle::PostCtrl() {
  kxPlayer::PostCtrl();
  if (!IsHorseBusy()) ReleaseHorseHolds();
}

// ---- The movement step ----

void kxPlayer_HorsebackStyle::UpdatePosition() {
  const zokxVector3 pos0 = GetPositionRef();
  kxMoveRecord& m = GetMovement();
  const zokxVector3 v = m.displacement;
  zokxVector3 move(0.0f, 0.0f, 0.0f);
  ProbeFloorContact(&move, v);
  // The contact record goes back to no contact: a rider's wall and floor
  // contacts are the horse's.
  SetGroundContact(kxStageContact());
  const int32_t action = GetActionManager().GetCurrentId();
  if (IsSupportActionId(action)) {
    move.x = v.x;
    move.y = v.y;
  }
  SetPosition(Add(GetPositionRef(), move));
  m.displacement = move;
  const zokxVector3 moved = GetPositionRef();

  if (action != 18 && action != 38 && action != 126 && !IsSupportActionId(action)) {
    zokxVector3 centre(0.0f, 0.0f, 0.0f);
    if (const kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->GetCenter(&centre);
    zokxVector3 inside;
    if (PutBackInsideStage(moved, centre, &inside)) {
      SetPosition(inside);
      m.displacement = Sub(GetPositionRef(), pos0);
    }
    // The ridden horse has moved already, by the rider's velocity; the
    // saddle the rider is set on next frame is the horse's, so the horse
    // keeps to the circle too.
    if (riding != 0 && horse != nullptr && PutBackInsideStage(horse->GetPositionRef(), centre, &inside)) {
      const zokxVector3 shift = Sub(inside, horse->GetPositionRef());
      horse->SetPosition(inside);
      horse->SetGroundPosition(Add(*horse->GetPositionAddress(), shift));
    }
  }

  const zokxVector3& p = GetPositionRef();
  const zokxVector3 probe(p.x, p.y, p.z + kGroundProbeLift);
  const zokxVector3& model = *kxCharacterBase::GetPositionAddress();
  float height = 0.0f;
  if (riding != 0) {
    height = p.z - model.z;
  } else {
    zokxVector3 ground = model;
    int32_t attribute = 0;
    if (ProbeGround(&ground, &attribute, probe, GetUp())) {
      SetGroundPosition(ground);
      SetGroundAttribute(attribute);
      height = p.z - ground.z;
    } else {
      height = p.z + kGroundProbeLift;
    }
  }
  const int32_t state = GetGroundState();
  const bool landed = height < (state != kInAir ? 50.0f : 5.0f) && !(v.z > 1.0f);
  if (landed && (state != kInAir || IsLandingAllowed() != 0)) SetPosition(*kxCharacterBase::GetPositionAddress());
  // The place it stands on and the ground under it keep to the circle after
  // the landing too (the ground was probed from where the move took it).
  if (riding == 0 && action != 18 && action != 38 && action != 126 && !IsSupportActionId(action)) KeepInsideStage();

  // A scripted move lasts one movement step.
  GetForcedMove() = kxForcedMove();
  if (!kxGame::IsOddDuelFrame()) return;
  if (landed && state == kInAir) {
    if (IsLandingAllowed() != 0) {
      SetGroundState(kLanded);
      NotifyMotionEvent(kMotionEventLanding, 0);
      m.verticalImpulse = 0.0f;
      m.verticalSpeed = 0.0f;
      m.displacement.Set(0.0f, 0.0f, 0.0f);
      m_moveData.m_moveA.p1 = 0.0f;
      m_moveData.m_moveB.p1 = 0.0f;
      m_queuedCommand = 0;
      m_queuedCommandReady = 0;
    }
  } else if (landed) {
    SetGroundState(kStanding);
  } else {
    SetGroundState(kInAir);
    SetGroundAttribute(0);
  }
}

// ---- The body capsule ----

void kxPlayer_HorsebackStyle::UpdateBodyCapsule() {
  if (horse == nullptr || kxGame::Get().owned.duelManager == nullptr) return;
  const float ownRadius = IsCapsuleRadiusOverridden() ? GetCapsuleRadiusOverride() : ParamRadius(*this);
  const float horseRadius =
      horse->IsCapsuleRadiusOverridden() ? horse->GetCapsuleRadiusOverride() : ParamRadius(*horse);
  MarkBodyCapsuleDirty();
  zokxVector3 bottom;
  float radius = ownRadius;
  if (riding != 0) {
    bottom = Coord(*this, "trall");
    bottom.z -= kRiderCapsuleDrop;
    radius = horseRadius;
  } else if (GetGroundState() != kInAir) {
    bottom = Add(Coord(*this, "trall"), Mul(GetUp(), 0.4f * GetBodyHeight()));
  } else {
    bottom = Coord(*this, "spine");
  }
  // The bottom is pulled onto the duel line.
  zokxVector3 axis(0.0f, 0.0f, 0.0f);
  const zokxVector3& p = GetPositionRef();
  if (kxPlayer::GetDuelAxis(axis)) {
    const zokxVector3 d(bottom.x - p.x, bottom.y - p.y, 0.0f);
    const float along = zokxVector3::Dot(d, axis);
    bottom = zokxVector3(p.x + axis.x * along, p.y + axis.y * along, bottom.z);
  }
  zokxVector3 top = Coord(*this, riding != 0 ? "t0" : "neck");
  top.x = bottom.x;
  top.y = bottom.y;
  top.z = std::max(top.z - 20.0f - bottom.z, kMinCapsuleHeight) + bottom.z;
  GetBodyCapsule().SetSegment(0, bottom, top, radius);
}

float kxPlayer_HorsebackStyle::ComputeBodyCapsule(float* radius, zokxVector3* top, zokxVector3* bottom) const {
  const bool onHorse = riding != 0 && horse != nullptr;
  if (radius != nullptr) *radius = onHorse ? kRiderCapsuleRadius : ParamRadius(*this);
  zokxVector3 b;
  if (GetGroundState() != kInAir)
    b = onHorse ? Coord(*horse, "trall") : Add(Coord(*this, "trall"), Mul(GetUp(), 0.4f * GetBodyHeight()));
  else
    b = onHorse ? Coord(*horse, "spine") : Coord(*this, "spine");
  zokxVector3 t = Coord(*this, onHorse ? "trall" : "neck");
  t.x = b.x;
  t.y = b.y;
  t.z = std::max(t.z - b.z, kMinCapsuleHeight) + b.z;
  if (top != nullptr) *top = t;
  if (bottom != nullptr) *bottom = b;
  return t.z;
}

// ---- Queries the horse answers while riding ----

const zokxVector3* kxPlayer_HorsebackStyle::GetPositionAddress() const {
  if (IsRiding() != 0) return horse->GetPositionAddress();
  return kxPlayer::GetPositionAddress();
}

void kxPlayer_HorsebackStyle::GetPosition(zokxVector3* out) const {
  if (IsRiding() != 0) {
    horse->GetPosition(out);
    return;
  }
  kxPlayer::GetPosition(out);
}

#define KX_HORSEBACK_PARAM_GETTER(type, name) \
  type kxPlayer_HorsebackStyle::name() const { return IsRiding() != 0 ? horse->name() : kxPlayer::name(); }
KX_HORSEBACK_PARAM_GETTER(float, GetParamF388)
KX_HORSEBACK_PARAM_GETTER(float, GetParamF392)
KX_HORSEBACK_PARAM_GETTER(float, GetParamFlag)
KX_HORSEBACK_PARAM_GETTER(float, GetParamF400)
KX_HORSEBACK_PARAM_GETTER(float, GetParamWord404)
#undef KX_HORSEBACK_PARAM_GETTER

bool kxPlayer_HorsebackStyle::GetParamPair408(int32_t* a, int32_t* b) const {
  return IsRiding() != 0 ? horse->GetParamPair408(a, b) : kxPlayer::GetParamPair408(a, b);
}

bool kxPlayer_HorsebackStyle::GetParamPair416(int32_t* a, int32_t* b) const {
  return IsRiding() != 0 ? horse->GetParamPair416(a, b) : kxPlayer::GetParamPair416(a, b);
}

void kxPlayer_HorsebackStyle::SetSpeedRate(float rate) {
  kxPlayer::SetSpeedRate(rate);
  if (IsHorseReady()) horse->SetSpeedRate(rate);
}

void kxPlayer_HorsebackStyle::SetMirror(int32_t flag) {
  kxPlayer::SetMirror(flag);
  if (horse != nullptr) horse->FollowMirror(flag);
}

void kxPlayer_HorsebackStyle::StopHitEffect() {
  kxPlayer::StopHitEffect();
  if (horse != nullptr) horse->StopHitEffect();
}

void kxPlayer_HorsebackStyle::Show() {
  kxPlayer::Show();
  if (horse != nullptr) horse->GetEffects()->SetGroupFlags("AURA", 1, 1);
  hidden = 0;
}

void kxPlayer_HorsebackStyle::Hide() {
  // One override hides both the horse's aura and its model.
  kxPlayer::Hide();
  if (horse != nullptr) {
    horse->GetEffects()->SetGroupFlags("AURA", 1, 0);
    horse->HideModel();
  }
  hidden = 1;
}

void kxPlayer_HorsebackStyle::PlayLandingEffect(bool heavy) {
  if (IsRiding() == 0) {
    kxPlayer::PlayLandingEffect(heavy);
    return;
  }
  const bool hard = heavy || (GetGroundState() == kLanded && GetVerticalSpeed() < kHeavyLandingSpeed);
  const zokxVector3& at = *horse->GetPositionAddress();
  horse->GetEffects()->PlayAt(GetCommonEffectId(hard ? kCommonLandingHeavy : kCommonLandingLight), nullptr, at, 0, -1);
  kxUiSoundEffectManager::SpawnScaled(kLandingSound, at, 1.0f, 0);
}

void kxPlayer_HorsebackStyle::SetModelFloat(float value, int32_t a, int32_t b) {
  kxPlayer::SetModelFloat(value, a, b);
  if (horse != nullptr) horse->SetModelFloat(value, a, b);
}

void kxPlayer_HorsebackStyle::SetClumpParams(int32_t drawParam, int32_t doubleBuffer) {
  kxPlayer::SetClumpParams(drawParam, doubleBuffer);
  if (horse != nullptr) horse->SetClumpParams(drawParam, doubleBuffer);
}

void kxPlayer_HorsebackStyle::MarkEventsFired() {
  kxPlayer::MarkEventsFired();
  if (horse != nullptr) horse->MarkEventsFired();
}

void kxPlayer_HorsebackStyle::MarkAsSupport() {
  kxPlayer::MarkAsSupport();
  if (horse != nullptr) horse->MarkAsSupport();
}

void kxPlayer_HorsebackStyle::ResetHurtShapeSet() {
  if (IsRiding() != 0) horse->SelectHurtShapeSet("");
  kxPlayer::ResetHurtShapeSet();
}

bool kxPlayer_HorsebackStyle::GetSyncAnimation(zokxAnm** player, float* frameA, float* frameB) const {
  void* horsePlayer = nullptr;
  if (IsRiding() != 0 && horse->GetAnmTiming(&horsePlayer, frameA, frameB)) {
    if (player != nullptr) *player = static_cast<kxAnmMirror*>(horsePlayer);
    return true;
  }
  return kxPlayer::GetSyncAnimation(player, frameA, frameB);
}

void kxPlayer_HorsebackStyle::SnapToRootCoord(int32_t option, int32_t withDirection) {
  if (riding != 0 && horse != nullptr)
    horse->SnapToRootCoord(option, withDirection);
  else
    kxPlayer::SnapToRootCoord(option, withDirection);
}

void kxPlayer_HorsebackStyle::AddEventCondition(uint32_t bits) {
  kxPlayer::AddEventCondition(bits);
  if (horse != nullptr) horse->AddEventCondition(bits);
}

void kxPlayer_HorsebackStyle::ResetToStageCentre(int32_t hitEffect) {
  kxPlayer::ResetToStageCentre(hitEffect);
  if (IsRiding() != 0) horse->PlaceAtRider();
}

float kxPlayer_HorsebackStyle::GetHitCenterPoint(zokxVector3* out) const {
  if (riding == 0 || horse == nullptr) return kxPlayer::GetHitCenterPoint(out);
  zokxVector3 p = horse->GetPositionRef();
  p.z += horse->GetBodyHeight() * kChestHeightRate;
  if (out != nullptr) *out = p;
  return p.z;
}

void kxPlayer_HorsebackStyle::OnWallContact() {
  if (riding == 0) kxPlayer::OnWallContact();
}

void kxPlayer_HorsebackStyle::PlaceItem() {
  if (IsRiding() == 0) kxPlayer::PlaceItem();
}

void kxPlayer_HorsebackStyle::PlayFallEffect() {
  if (IsRiding() == 0) {
    kxPlayer::PlayFallEffect();
    return;
  }
  const zokxVector3& at = *horse->GetPositionAddress();
  horse->GetEffects()->PlayAt(GetCommonEffectId(kCommonStep), nullptr, at, 0, -1);
  kxUiSoundEffectManager::SpawnScaled(kStepSound, at, 1.0f, 0);
}

zokxVector3* kxPlayer_HorsebackStyle::GetGroundPosition(zokxVector3* out, int32_t kind) {
  if (out == nullptr) return nullptr;
  // In the air with its body capsule (shape 0) switched on, the rider probes
  // the floor below itself; otherwise its ground is where the horse stands.
  const bool ownRule = kind == 0 && GetGroundState() == kInAir && GetBodyCapsule().IsEnabled(0);
  if (IsRiding() == 0 || ownRule) return kxPlayer::GetGroundPosition(out, kind);
  *out = horse->GetPositionRef();
  return out;
}

void kxPlayer_HorsebackStyle::PostDrawBody() {
  kxPlayer::PostDrawBody();
  if (IsHorseReady() && hidden == 0) horse->Draw();
}

// ---- Facing, warp and placement ----

void kxPlayer_HorsebackStyle::UpdateFacing(int32_t force) {
  kxPlayer::UpdateFacing(force);
  if (horse != nullptr) {
    horse->FollowMirror(force);
    horse->SyncModelTransform();
  }
}

void kxPlayer_HorsebackStyle::Warp(const zokxVector3& position, const zokxVector3& direction) {
  if (horse != nullptr) {
    horse->SetTransform(position, direction);
    // The saddle is read from the horse's model: the model is placed with
    // the horse (left where it stood, the rider sat down where the horse
    // had been and was carried off to it a frame later).
    horse->SetGroundPosition(position);
    horse->SyncModelTransform();
    horse->RefreshRideCoord();
  }
  if (riding == 0 || horse == nullptr) {
    kxPlayer::Warp(position, direction);
    return;
  }
  kxPlayer::Warp(position, direction);
  PlaceOnSaddle();
  SyncModelTransform();
  SetDirection(direction, true);
  oddFrameSnapshot = TakeSnapshot();
}
