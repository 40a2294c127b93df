// How a team member keeps to its owner: its spot beside the owner (follow
// position), placing it there with the eased return, putting it on the
// owner's line after a hit, the walk back, the choice of which owner idle
// movement it copies, and mirroring its model like the owner's.

#include <cmath>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_member/kxcharacter_member.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "cmn/kxgame.h"

namespace {

constexpr float kTiny = 1.1920929e-7f;
constexpr int32_t kAnmBasNut = 41;         // "PL_ANM_BAS_NUT"
constexpr int32_t kAnmBasSNutTurn = 57;    // "PL_ANM_BAS_S_NUT_TURN"
constexpr int32_t kAnmBasDashFront = 88;   // "PL_ANM_BAS_DASH_FRONT"
constexpr int32_t kActRun = 3;             // "PL_ACT_RUN"
constexpr int32_t kActStepFront = 5;       // "PL_ACT_STEP_FRONT"
constexpr int32_t kActStepBack = 6;        // "PL_ACT_STEP_BACK"
constexpr int32_t kActRunAxis = 7;         // "PL_ACT_RUN_AXIS"
constexpr int32_t kActJustGuard = 136;     // "PL_ACT_JUST_GUARD"
constexpr int32_t kActStylishGuard = 138;  // "PL_ACT_STYLISH_GUARD"
constexpr int32_t kActProvoke = 144;       // "PL_ACT_PROVOKE"

zokxVector3 Flat(const zokxVector3& v) { return zokxVector3(v.x, v.y, 0.0f); }
// A quarter turn about the vertical.
zokxVector3 QuarterTurn(const zokxVector3& v) { return zokxVector3(-v.y, v.x, v.z); }
zokxVector3 Scaled(const zokxVector3& v, float s) { return zokxVector3(v.x * s, v.y * s, v.z * s); }
zokxVector3 Sum(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Diff(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }

bool DuelAxis(zokxVector3* out) {
  zokxVector3 axis;
  if (!kxPlayer::GetDuelAxis(axis) || axis.LengthSquared() == 0.0f) return false;
  *out = axis;
  return true;
}

int32_t MirrorOf(const kxPlayer* p) { return p != nullptr && p->GetModel() != nullptr ? p->GetModelFlip() : 0; }

}  // namespace

// ---- Follow position ----

bool kxCharacter_Member::MirrorDiffersFromOwner() const { return MirrorOf(this) != MirrorOf(owner); }

zokxVector3 kxCharacter_Member::FollowPositionAlong(const zokxVector3& forward, const zokxVector3& sideFallback) {
  const zokxVector3 base = Flat(owner->GetPositionRef());
  float scale = 1.0f;
  const kxStandOffset& record = GetActiveOffset(&scale);
  SetModelScale(scale);
  const zokxVector3& o = record.current;
  zokxVector3 axis;
  if (!DuelAxis(&axis)) axis = sideFallback;
  zokxVector3 p = Sum(Sum(base, Scaled(forward, o.x)), Scaled(QuarterTurn(axis), o.y));
  p.z += o.z;
  return p;
}

zokxVector3* kxCharacter_Member::GetFollowPosition(zokxVector3* out) {
  if (out == nullptr) return out;
  if (owner == nullptr) {
    *out = GetPositionRef();
    return out;
  }
  zokxVector3 forward = owner->GetFacingShown();
  if (MirrorDiffersFromOwner()) forward = Scaled(forward, -1.0f);
  *out = FollowPositionAlong(forward, forward);
  return out;
}

zokxVector3* kxCharacter_Member::GetFollowPositionForSide(zokxVector3* out, int32_t facingSide) {
  if (out == nullptr) return out;
  if (owner == nullptr) {
    *out = GetPositionRef();
    return out;
  }
  zokxVector3 forward(0.0f, 0.0f, 0.0f);
  if (DuelAxis(&forward) && facingSide == 0) forward = Scaled(forward, -1.0f);
  *out = FollowPositionAlong(forward, owner->GetFacingShown());
  return out;
}

// ---- Placing ----

void kxCharacter_Member::PlaceAtOwner(int32_t force, int32_t facingSide) {
  if (owner == nullptr) return;
  if (force == 0 && (motionFollow == 0 || follow == 0 || IsOwnerInStandRush())) return;
  zokxVector3 target;
  GetFollowPositionForSide(&target, facingSide);
  if (returnRemaining > 0 && returnTotal != 0) {
    float t = static_cast<float>(returnRemaining) / static_cast<float>(returnTotal);
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    const float w = std::pow(t, kEaseExponent);
    target = zokxVector3(target, returnStart, w);
  }
  SetPosition(target);
  SetGroundPosition(target);
}

void kxCharacter_Member::PlaceOnOwnerLine() {
  if (owner == nullptr) return;
  const zokxVector3 dir = owner->GetFacingShown();
  SetModelScale(standOffset.currentScale);
  const zokxVector3 rel = Flat(Diff(GetPositionRef(), owner->GetPositionRef()));
  const float along = zokxVector3::Dot(rel, dir);
  const zokxVector3 perpendicular = Diff(rel, Scaled(dir, along));
  zokxVector3 axis;
  if (!DuelAxis(&axis)) axis = dir;
  const zokxVector3 side = Scaled(QuarterTurn(axis), standOffset.current.y);
  SetPosition(Sum(Diff(GetPositionRef(), perpendicular), side));
}

// ---- Walking back ----

int32_t kxCharacter_Member::UpdateMoveToOwner(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 1;
  const float step = GetScaledMoveSpeed(2.0f) * 30.0f / static_cast<float>(kxActionFrameRate());
  zokxVector3 target;
  GetFollowPositionForSide(&target, owner->GetFacing());
  const zokxVector3 delta = Diff(target, GetPositionRef());
  zokxVector3 dir = delta;
  if (dir.LengthSquared() > kTiny) dir = Scaled(dir, 1.0f / dir.Length());
  if (kxGame::IsEvenDuelFrame() && delta.LengthSquared() < step * step) {
    const int32_t wanted = GetFacing() == 0 ? 1 : 0;
    if (GetModel() != nullptr && GetModelFlip() != wanted) SetMirrorMode(wanted);
    SetReturnFrames(0);
    PlaceAtOwner(1, owner->GetFacing());
    ReturnToIdleState(0);
    SetAnmInternal(kAnmBasNut, 1.0f, -1, 0, 0, 0);
    return 1;
  }
  SetPosition(Sum(GetPositionRef(), Scaled(dir, step)));
  if (!kxGame::IsEvenDuelFrame()) return 1;
  // Face the way it walks.
  zokxVector3 facing = owner->GetFacingShown();
  if (zokxVector3::Dot(facing, dir) < 0.0f) facing = Scaled(facing, -1.0f);
  SetDirection(facing, true);
  zokxVector3 axis;
  if (!DuelAxis(&axis)) axis = owner->GetFacingShown();
  const int32_t mirror = zokxVector3::Dot(axis, facing) < 0.0f ? 1 : 0;
  if (GetModel() != nullptr && GetModelFlip() != mirror) SetMirrorMode(mirror);
  const int32_t anm = MapAnimationId(kAnmBasDashFront);
  if (GetCurrentAnmId() != anm || IsAnmEnd()) SetAnm(anm, 1.0f, -1, 0, 0, 0, 0);
  return 1;
}

// ---- Follow chooser ----

int32_t kxMemberFollowChooser::Update() {
  member_->GetFollowPosition(&target_);
  chosenAction_ = Choose();
  return chosenAction_;
}

int32_t kxMemberFollowChooser::Choose() const {
  const kxCharacter_Member& m = *member_;
  const kxPlayer* owner = m.GetOwner();
  if (owner == nullptr || m.isSupport != 0) return 0;
  if (m.IsModelVisible() == 0 || owner->IsModelVisible() == 0) return 0;
  if (m.GetCurrentAnmId() == kAnmBasSNutTurn) return 0;
  const zokxVector3 delta = Diff(target_, m.GetPositionRef());
  const float signedDistance = delta.LengthSquared() < kTiny ? 0.0f : zokxVector3::Dot(delta, m.GetFacingShown());
  auto farther = [&](float d) { return std::fabs(signedDistance) > d; };
  const kxPlayerActionManager& ownerActions = owner->GetActionManager();
  const int32_t ownerAction = ownerActions.GetCurrentId();
  // The owner's action has run less than one duel tick (its clock starts
  // one step below zero).
  const bool fresh = ownerActions.GetClock() < 3000 / kxActionFrameRate();
  const int32_t own = m.GetActionManager().GetCurrentId();
  if (ownerAction == kActRunAxis && !farther(100.0f)) {
    if (fresh) return kActRunAxis;
    if (own == kActRunAxis) return 0;
  }
  if (ownerAction == kActProvoke) return kActProvoke;
  if ((ownerAction == kActJustGuard || ownerAction == kActStylishGuard) && !farther(100.0f)) {
    if (fresh) return kActJustGuard;
    if (own == kActJustGuard) return 0;
  }
  if (farther(100.0f)) return signedDistance > 0.0f ? kActStepFront : kActStepBack;
  if (own != kActStepFront && own != kActStepBack && (signedDistance > 0.0f ? farther(20.0f) : farther(10.0f)))
    return kActRun;
  return 0;
}

// ---- Mirroring like the owner ----

void kxCharacter_Member::ApplyMirrorMode(int32_t mode) {
  SetMirrorMode(mode);
  SyncModelTransform();
  UpdateBookPages(0);
}

void kxCharacter_Member::UpdateFacing(int32_t force) {
  if (GetModel() == nullptr) return;
  if (isSupport != 0) {
    ApplyMirrorMode(supportFacingSide == 0 ? 1 : 0);
    return;
  }
  if (owner == nullptr || !IsAutoTurnEnabledNow() || !owner->IsAutoTurnEnabledNow()) return;
  if (force == 0 && owner->GetGroundState() == kInAir) return;
  const int32_t mirror = GetModelFlip();
  if (owner->GetFacing() == 1 && mirror != 0) {
    ApplyMirrorMode(0);
  } else if (owner->GetFacing() == 0 && mirror == 0) {
    ApplyMirrorMode(1);
  }
}

void kxCharacter_Member::FollowOwnerMirror(int32_t force) {
  if (isSupport != 0 || owner == nullptr || GetModel() == nullptr) return;
  if (!IsAutoTurnEnabledNow() || !owner->IsAutoTurnEnabledNow()) return;
  if (force == 0 && GetGroundState() == kInAir) return;
  ApplyMirrorMode(GetModelFlip() == 0 ? 1 : 0);
}

// ---- Facing helpers of the member's actions ----

namespace {

// `v` turned about the vertical by `fraction` of the shorter angle to
// `target`, as a unit vector; false when either has no horizontal length.
bool TurnYawToward(const zokxVector3& v, const zokxVector3& target, float fraction, zokxVector3* out) {
  const float lv = std::sqrt(v.x * v.x + v.y * v.y);
  const float lt = std::sqrt(target.x * target.x + target.y * target.y);
  if (!(lv > 0.0f) || !(lt > 0.0f)) return false;
  const float from = std::atan2(v.y, v.x);
  float delta = std::atan2(target.y, target.x) - from;
  const float pi = 3.14159265358979f;
  while (delta > pi) delta -= 2.0f * pi;
  while (delta < -pi) delta += 2.0f * pi;
  const float angle = from + delta * fraction;
  *out = zokxVector3(std::cos(angle), std::sin(angle), 0.0f);
  return true;
}

}  // namespace

void kxCharacter_Member::AlignToAxis(int32_t away) {
  zokxVector3 axis;
  if (owner == nullptr || !DuelAxis(&axis)) return;
  const float sign = away != owner->GetFacing() ? 1.0f : -1.0f;
  const zokxVector3 target = Scaled(axis, sign);
  zokxVector3 facing, move;
  if (!TurnYawToward(GetFacingShown(), target, 0.8f, &facing)) return;
  if (!TurnYawToward(GetMoveDirection(), target, 0.8f, &move)) return;
  SetDirection(facing, true);
  SetSubDirection(move);
}

void kxCharacter_Member::FaceAxisTowardFollow(int32_t facingSide) {
  zokxVector3 axis;
  if (!DuelAxis(&axis)) return;
  const zokxVector3 facing = Scaled(axis, facingSide == 1 ? 1.0f : -1.0f);
  SetDirection(facing, false);
  zokxVector3 target;
  GetFollowPosition(&target);
  const zokxVector3 d = Diff(target, GetPositionRef());
  SetSubDirection(d.LengthSquared() <= kTiny ? facing : Scaled(d, 1.0f / d.Length()));
}
