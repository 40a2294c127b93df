// The fighter's position step: the frame's displacement with its decaying
// push-back, slid along the stage, held back from passing the opponent while
// a no-pass window runs, kept inside the stage circle, set on the floor found
// below, and the landing decision. Also the push-back records that feed it,
// the reaction to touching a wall, the clip of a move against the opponent's
// body and the root snap of a land hit.

#include <algorithm>
#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "cmn/kxgame.h"
#include "cmn/kxspheresweep.h"
#include "kxcmnutil.h"
#include "model/zokxtransformnode.h"
#include "zokxsystem.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
// The fighters stay within this distance of the stage centre; one outside
// it is put back 1 unit inside.
constexpr float kStageRadius = 650.0f;
constexpr float kStageReturnRadius = 649.0f;
constexpr float kGroundProbeLift = 50.0f;
// Motion events the actions hear: the landing and the wall contact.
constexpr int32_t kMotionEventLanding = 9;
constexpr int32_t kMotionEventWall = 10;
// The push-back's remaining fraction is raised to this power: most of the
// push comes early.
constexpr float kKnockbackExponent = 3.320117f;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

// This frame's push of one record; the record advances on odd duel frames.
float StepRecord(kxKnockback& k) {
  if (k.remaining <= 0) {
    k.currentT = 0.0f;
    return 0.0f;
  }
  int32_t d = k.duration;
  int32_t r = k.remaining;
  if (kxGame::IsDrawRate60() && kxGame::IsEvenDuelFrame()) {
    // Halfway through a logic step the ratio is (remaining + 0.5) / duration.
    d = 2 * k.duration;
    r = std::min(2 * k.remaining + 1, d);
  }
  float factor = 0.0f;
  if (d > 1) {
    const float ratio = std::clamp(static_cast<float>(r) / static_cast<float>(d), 0.0f, 1.0f);
    factor = std::pow(ratio, kKnockbackExponent);
  }
  const float result = (k.currentT - factor * k.startT) + (k.currentF - factor * k.startF);
  if (kxGame::IsOddDuelFrame()) {
    --k.remaining;
    k.currentT = factor * k.startT;
    k.currentF = factor * k.startF;
  }
  return result;
}

}  // namespace

// ---- Push-back ----

void kxPlayer::SetKnockback(float amountT, float amountF, int32_t frames) {
  if (frames < 0) frames = m_knockback.remaining;
  m_knockback.startT = m_knockback.currentT = amountT;
  m_knockback.startF = m_knockback.currentF = amountF;
  m_knockback.duration = m_knockback.remaining = frames;
}

void kxPlayer::AddKnockback(float amountT, float amountF, int32_t frames) {
  SetKnockback(amountT + m_knockback.currentT, amountF + m_knockback.currentF, frames);
}

void kxPlayer::AddSupportKnockback(float amountT, float amountF, int32_t frames) {
  kxKnockback& k = m_supportKnockback;
  k.startT = k.currentT = amountT + k.currentT;
  k.startF = k.currentF = amountF + k.currentF;
  k.duration = k.remaining = frames;
}

void kxPlayer::ClearKnockback() {
  for (kxKnockback* k : {&m_knockback, &m_supportKnockback}) {
    k->startT = 0.0f;
    k->startF = 0.0f;
    k->duration = -1;
    k->remaining = -1;
  }
}

float kxPlayer::StepKnockback() {
  const float result = StepRecord(m_knockback);
  if (m_noPassFrames > 0) --m_noPassFrames;
  return result;
}

float kxPlayer::StepSupportKnockback() { return StepRecord(m_supportKnockback); }

bool kxPlayer::IsNoPassActive(kxPlayer* opponent) const {
  (void)opponent;
  return m_noPassFrames > 0;
}

// ---- The position step ----

void kxPlayer::MoveAndLand() { UpdatePosition(); }

void kxPlayer::KeepInsideStage() {
  zokxVector3 centre(0.0f, 0.0f, 0.0f);
  kxGetCameraCentre(centre);
  const auto inside = [&](const zokxVector3& p, zokxVector3* out) {
    const zokxVector3 h(p.x - centre.x, p.y - centre.y, 0.0f);
    const float distance = h.Length();
    if (distance <= kStageRadius) return false;
    const zokxVector3 back = Mul(h, kStageReturnRadius / distance);
    *out = zokxVector3(centre.x + back.x, centre.y + back.y, p.z);
    return true;
  };
  zokxVector3 back;
  if (inside(GetPositionRef(), &back)) SetPosition(back);
  if (inside(*kxCharacterBase::GetPositionAddress(), &back)) SetGroundPosition(back);
}

void kxPlayer::UpdatePosition() {
  const zokxVector3 pos0 = GetPositionRef();
  kxMoveRecord& m = GetMovement();
  zokxVector3 disp = m.displacement;
  zokxVector3 axis(0.0f, 0.0f, 0.0f);
  const bool haveAxis = kxPlayer::GetDuelAxis(axis);
  if (kxGame::Get().owned.duelManager != nullptr) {
    // A positive push moves the fighter backwards along the duel line.
    const float a = StepSupportKnockback() + StepKnockback();
    if (haveAxis) disp = Add(disp, Mul(axis, m_facing != 0 ? -a : a));
  }
  const float risingZ = disp.z;

  zokxVector3 move = disp;
  ProbeFloorContact(&move, disp);

  if (move.LengthSquared() > kEpsilon && IsNoPassActive(GetEnemy())) {
    const kxPlayer* enemy = GetEnemy();
    const zokxVector3 forward = m_facing != 0 ? axis : Mul(axis, -1.0f);
    if (enemy != nullptr && zokxVector3::Dot(move, forward) > 0.0f &&
        zokxVector3::Dot(Sub(enemy->GetPositionRef(), Add(GetPositionRef(), move)), forward) < 0.0f)
      move.Set(0.0f, 0.0f, 0.0f);
  }

  const int32_t action = actionManager_.GetCurrentId();
  // The support characters' entry and exit pass through walls.
  if (IsSupportActionId(action)) {
    move.x = disp.x;
    move.y = disp.y;
  }
  SetPosition(Add(GetPositionRef(), move));
  disp = move;

  if (!IsGuardReactionId(action) && !IsSupportActionId(action)) {
    zokxVector3 centre(0.0f, 0.0f, 0.0f);
    kxGetCameraCentre(centre);
    const zokxVector3& p = GetPositionRef();
    const zokxVector3 h(p.x - centre.x, p.y - centre.y, 0.0f);
    const float distance = h.Length();
    if (distance > kStageRadius) {
      const zokxVector3 back = Mul(h, kStageReturnRadius / distance);
      SetPosition(zokxVector3(centre.x + back.x, centre.y + back.y, p.z + centre.z));
      disp = Sub(GetPositionRef(), pos0);
    }
  }

  ApplyEnemyTether(pos0);
  if (CanTetherDamage() != 0) ResetTetherDamage();

  zokxVector3 ground;
  kxCharacterBase::GetPosition(&ground);
  int32_t attribute = 0;
  float height = 0.0f;
  const zokxVector3& p = GetPositionRef();
  if (ProbeGround(&ground, &attribute, Add(p, zokxVector3(0.0f, 0.0f, kGroundProbeLift)), GetUp())) {
    SetGroundPosition(ground);
    SetGroundAttribute(attribute);
    height = p.z - ground.z;
  } else {
    height = p.z + kGroundProbeLift;
    // Off the floor a fighter goes back over the last ground it stood on.
    if (isSupport == 0) SetPosition(zokxVector3(ground.x, ground.y, p.z));
  }

  const int32_t state = GetGroundState();
  const float limit = state != kInAir ? 50.0f : 5.0f;
  const bool touching = height < limit && !(risingZ > 1.0f);
  const bool landable = state == kInAir && IsLandingAllowed() != 0 && CanLand();
  if (touching && (state != kInAir || landable)) SetPosition(ground);

  if (kxGame::IsOddDuelFrame()) {
    if (touching && state != kInAir) {
      SetGroundState(kStanding);
      m_landingSpeed = 0.0f;
    } else if (touching) {
      if (!CanLand()) {
        NotifyMotionEvent(kMotionEventLanding, 0);
      } else if (IsLandingAllowed() != 0) {
        SetGroundState(kLanded);
        // The fighter's own ground word follows every landing, also one no
        // landing action ends (a blow-away, a knock-out), so that it does
        // not stay airborne once the fighter is back on its feet.
        if (groundState == 0) groundState = 1;
        m_landingSpeed = m.verticalSpeed;
        NotifyMotionEvent(kMotionEventLanding, 0);
        m.verticalImpulse = 0.0f;
        m.verticalSpeed = 0.0f;
        disp.Set(0.0f, 0.0f, 0.0f);
        m_moveData.m_moveA.p1 = 0.0f;
        m_moveData.m_moveB.p1 = 0.0f;
        m_queuedCommand = 0;
        m_queuedCommandReady = 0;
      }
    } else {
      SetGroundState(kInAir);
      SetGroundAttribute(0);
      const kxForcedMove& forced = GetForcedMove();
      if (forced.active != 0) SetGroundState(forced.stayOnGround != 0 ? kStanding : kInAir);
    }
  }
  m.displacement = disp;
  GetForcedMove() = kxForcedMove();
}

int32_t kxPlayer::IsLandingAllowed() const {
  const int32_t action = actionManager_.GetCurrentId();
  const float vertical = GetMovement().verticalSpeed;
  if (action == kPlActDmgThrow || action == kPlActDmgLock) return 0;
  // A rising jump does not land on its own first frame.
  if ((action == kPlActJmp || action == kPlActJmpPrepare) && vertical > 0.0f &&
      actionManager_.GetFrameCounter().wholeFrames < 1)
    return 0;
  if (vertical > 0.0f && IsKindOf<kxPlAct_Dmg_Blown>(actionManager_.GetCurrentAction()) != nullptr) return 0;
  const kxForcedMove& forced = const_cast<kxPlayer*>(this)->GetForcedMove();
  if (forced.active != 0 && forced.stayOnGround == 0) return 0;
  if (m_moveData.m_moveA.p1 > 0.0f || m_moveData.m_moveB.p1 > 0.0f) return 0;
  if (IsTimeStopped()) return 0;
  return 1;
}

void kxPlayer::RefreshGroundInfo() {
  int32_t attribute = 0;
  if (ProbeGround(nullptr, &attribute, GetPositionRef(), GetUp())) SetGroundAttribute(attribute);
}

// ---- Walls and the opponent's body ----

void kxPlayer::OnWallContact() {
  NotifyMotionEvent(kMotionEventWall, 0);
  CheckWallEffect(GetMovement().displacement);
  // Against a wall the push the fighter cannot take goes to its partner.
  kxPlayer* partner = GetLinkedPlayer();
  if (partner == nullptr || m_knockback.remaining <= 0 || !kxGame::IsOddDuelFrame()) return;
  if (m_knockback.currentT > 0.0f) partner->AddKnockback(m_knockback.currentT, 0.0f, 10);
  SetKnockback(0.0f, m_knockback.currentF, -1);
}

void kxPlayer::ClipMoveAgainstEnemy(zokxVector3& out, const zokxVector3& move) {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr || !IsBodyCapsuleOn()) return;
  // Each body is the sphere at the top of its capsule, a little smaller.
  auto body = [](const kxCharacterBase& c, zokxVector3* centre, float* radius) {
    zokxVector3 a, b;
    c.GetBodyCapsuleEnds(&a, &b);
    *centre = a.z >= b.z ? a : b;
    *radius = 0.8f * c.GetBodyCapsuleRadius();
  };
  zokxVector3 own, other;
  float ownRadius = 0.0f, otherRadius = 0.0f;
  body(*this, &own, &ownRadius);
  body(*enemy, &other, &otherRadius);
  const float t = SphereContactTime(kxSweepSphere{move, own, ownRadius},
                                    kxSweepSphere{zokxVector3(0.0f, 0.0f, 0.0f), other, otherRadius});
  if (t < 0.0f) {
    out = move;
    return;
  }
  if (t > 0.0f) {
    out = Mul(move, t);
  } else {
    zokxVector3 n(other.x - own.x, other.y - own.y, 0.0f);
    if (n.Length() > kEpsilon)
      n.Normalize();
    else
      n.Set(1.0f, 1.0f, 1.0f);
    zokxVector3 c;
    ProjectOnto(c, move, n);
    if (zokxVector3::Dot(n, c) > 0.0f) out = Sub(move, c);
  }
  if (m_moveData.m_fwdVelocity.flag == 1) StopFwdVelocity();
}

void kxPlayer::SnapRootToGround() {
  if (GetGroundState() == kInAir || GetModel() == nullptr) return;
  RefreshModelTransform();
  zokxTransformNode* root = FindCoord("trall");
  if (root == nullptr) return;
  zokxMatrix44& world = root->world[root->worldIndex];
  zokxVector3 floor;
  if (!ProbeGround(&floor, nullptr, world.GetTranslation(), GetUp())) return;
  // The root keeps its rotation and stands on the floor.
  world.SetTranslation(floor.x, floor.y, floor.z);
}
