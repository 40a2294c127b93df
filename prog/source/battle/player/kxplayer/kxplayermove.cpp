// The fighter's own movement on top of the character base's integration: the
// two velocity entries that spread a displacement over a number of frames,
// jump and hover controls, the speed under status conditions, the aim of a
// move at the partner, and the timed motion effects that motion events start
// (forward velocity, homing, approach, background brightness, growing attack
// box, attack height and model scale), advanced once per frame.

#include <algorithm>
#include <cmath>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "database/kxplayerparam.h"
#include "kxcmnutil.h"
#include "math/kxcollisionpolygon.h"
#include "math/kxshapes.h"
#include "zokxsystem.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr int32_t kConditionHeavy = 5;
constexpr int32_t kConditionSnails = 52;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 30;
}

// n thirtieths of a second as frames at the current rate.
float FramesOf(float n) { return static_cast<float>(static_cast<int32_t>(FrameRate() * n * 0.033333335f)); }

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float Dot(const zokxVector3& a, const zokxVector3& b) { return zokxVector3::Dot(a, b); }

// Rounds halves away from zero, the way the 16-bit angle unit is formed.
int32_t RoundHalfAway(float v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

// ---- Velocity entries ----

float kxPlayer::MoveByVector(const zokxVector3& offset, const float* vertical, const uint32_t* frames,
                             int32_t stopAtEnemy, int32_t ignored, int32_t useEntryB, int32_t clampToStage) {
  (void)ignored;
  const uint32_t n = frames != nullptr && *frames != 0 ? *frames : 1u;
  const zokxVector3 h(offset.x, offset.y, 0.0f);
  float c = h.Length();
  zokxVector3 dir = GetMoveDirection();
  if (h.LengthSquared() > kEpsilon) {
    dir = Mul(h, 1.0f / c);
    SetSubDirection(dir);
    const kxPlayer* enemy = GetEnemy();
    if (stopAtEnemy != 0 && enemy != nullptr) {
      // A wall through the opponent, across the move, facing back at the
      // fighter: the body stops where the two bodies meet it.
      const zokxVector3& o = enemy->GetPositionRef();
      kxTriangle wall;
      wall.v0 = wall.v1 = wall.v2 = o;
      zokxVector3 p(-dir.x, -dir.y, 0.0f);
      if (p.LengthSquared() > kEpsilon) {
        p.Normalize();
        const zokxVector3 s = Cross(zokxVector3(0.0f, 0.0f, 1.0f), p);
        const zokxVector3 up(0.0f, 0.0f, 10000.0f);
        wall.v0 = Add(Add(o, Mul(s, 10000.0f)), up);
        wall.v1 = Sub(Sub(o, Mul(s, 10000.0f)), up);
        wall.v2 = Sub(Add(o, Mul(s, 10000.0f)), up);
        wall.normal = p;
      }
      const kxSphere body(GetPositionRef(), GetBodyCapsuleRadius() + enemy->GetBodyCapsuleRadius());
      const zokxVector3 move = Mul(dir, c);
      zokxVector3 point;
      const float t = SweepSphereTriangle(point, body, move, wall);
      if (t >= 0.0f && t <= 1.0f) c = Mul(move, t).Length();
    }
    if (clampToStage != 0) {
      const zokxVector3& position = GetPositionRef();
      zokxVector3 target = Add(position, Mul(dir, c));
      if (!(target.z > 0.0f)) target.z = 1.0f;
      zokxVector3 reach = target;
      ProbeSegment(&reach, target, position, GetUp(), false, 0.0f, 0.0f);
      c = zokxVector3(reach.x - position.x, reach.y - position.y, 0.0f).Length();
    }
  }
  const float perFrame = (vertical != nullptr ? *vertical : 0.0f) / static_cast<float>(n);
  if (perFrame > 0.0f) SetGroundState(kInAir);
  kxMotionEntry entry;
  entry.p0 = c / static_cast<float>(n);
  entry.p1 = perFrame;
  entry.dir = dir;
  entry.remaining = FramesOf(static_cast<float>(n));
  if (useEntryB != 0) {
    m_moveData.m_moveB = entry;
    return entry.remaining;
  }
  GetMovement().forwardSpeed = 0.0f;
  RestartFriction();
  GetMovement().verticalSpeed = 0.0f;
  m_moveData.m_moveA = entry;
  return entry.remaining;
}

float kxPlayer::MoveAlongMoveDirection(const float* distance, const float* vertical, const uint32_t* frames,
                                       int32_t stopAtEnemy, int32_t ignored, int32_t useEntryB, int32_t clampToStage) {
  const zokxVector3 offset = Mul(GetMoveDirection(), distance != nullptr ? *distance : 0.0f);
  return MoveByVector(offset, vertical, frames, stopAtEnemy, ignored, useEntryB, clampToStage);
}

void kxPlayer::ApplyForcedMove(zokxVector3* displacement, float timeStep) {
  kxCharacterBase::ApplyForcedMove(displacement, timeStep);
  if (displacement != nullptr) AddVelocityDisplacement(*displacement, timeStep);
}

void kxPlayer::AddVelocityDisplacement(zokxVector3& displacement, float step) {
  const kxMotionEntry& a = m_moveData.m_moveA;
  const kxMotionEntry& b = m_moveData.m_moveB;
  displacement = Add(displacement, Mul(a.dir, step * a.p0));
  displacement = Add(displacement, Mul(b.dir, step * b.p0));
  if (GetGroundState() != kInAir) return;
  // Half the gravity when a logic step spreads over two frames.
  const float gravity = GetMovement().gravity;
  const bool halve = !kxGame::IsDrawRate60() || (kxGame::IsOddDuelFrame() && kxGame::BothPlayersReady());
  const float g = halve ? gravity * 0.5f : gravity;
  displacement = Add(displacement, Mul(GetGravityAxis(), (a.p1 + b.p1) * step - g * step * step));
}

void kxPlayer::ResetMove() {
  kxMoveRecord& m = GetMovement();
  m.displacement.Set(0.0f, 0.0f, 0.0f);
  m.forwardSpeed = 0.0f;
  m.verticalImpulse = 0.0f;
  m.verticalSpeed = 0.0f;
  GetForcedMove() = kxForcedMove();
  m_moveData.m_moveA.Clear();
}

void kxPlayer::StopFwdVelocity() {
  m_moveData.m_fwdVelocity.p0 = 0.0f;
  m_moveData.m_fwdVelocity.remaining = 0.0f;
}

// ---- Vertical motion ----

void kxPlayer::ResetGravity() {
  const kxPlayerParamRow* row = GetCharaParam();
  GetMovement().gravity = row != nullptr ? row->moveSets[0].gravity : 0.0f;
  GetMovement().lowestVerticalSpeed = -100.0f;
}

void kxPlayer::ResetVerticalMove(float speed) {
  ResetGravity();
  GetMovement().verticalSpeed = speed;
  GetMovement().verticalImpulse = 0.0f;
  SetGroundState(kInAir);
  groundState = 0;
}

void kxPlayer::ResetHeight() { ResetGravity(); }

void kxPlayer::ClearVelocity() {
  kxMoveRecord& m = GetMovement();
  m.forwardSpeed = 0.0f;
  m.verticalSpeed = 0.0f;
  m.verticalImpulse = 0.0f;
  RestartFriction();
  m_moveData.m_moveA.Clear();
}

void kxPlayer::DelayGuardGaugeRecovery(int32_t frames) {
  if (m_guardPower.delay < frames) m_guardPower.delay = frames;
}

void kxPlayer::StartJump(float impulse) {
  ResetGravity();
  GetMovement().verticalSpeed = 0.0f;
  SetGroundState(kInAir);
  GetMovement().verticalImpulse = impulse;
}

void kxPlayer::SetJumpVelocity(float speed) {
  SetGroundState(kInAir);
  kxMoveRecord& m = GetMovement();
  m.verticalSpeed = std::max(m.verticalSpeed, speed);
  m.verticalImpulse = 0.0f;
  zokxVector3 level;
  RejectFrom(level, m.displacement, GetUp());
  m.displacement = level;
}

void kxPlayer::Hover() {
  GetMovement().gravity = 0.0f;
  GetMovement().lowestVerticalSpeed = 0.0f;
}

float kxPlayer::GetScaledMoveSpeed(float rate) const {
  if (GetHealthConditionCount(kConditionHeavy) > 0 || GetHealthConditionCount(kConditionSnails) > 0) rate *= 0.5f;
  return GetParamF388Scaled(rate);
}

// ---- Partner aim ----

int32_t kxPlayer::GetPartnerAimDirection(zokxVector3& out) const {
  zokxVector3 anchor;
  if (!GetPartnerPosition(anchor)) {
    out = GetFacingShown();
    return 0;
  }
  const zokxVector3 d = Sub(anchor, GetPositionRef());
  out = d.Length() > 0.0f ? Mul(d, 1.0f / d.Length()) : GetFacingTarget();
  return 1;
}

int32_t kxPlayer::GetPartnerPointOrAhead(zokxVector3& out) const {
  if (GetPartnerPosition(out)) return 1;
  out = Add(GetPositionRef(), GetFacingShown());
  return 0;
}

int32_t kxPlayer::PredictPartnerPoint(zokxVector3& out, int32_t time) const {
  const kxPlayer* partner = GetLinkedPlayer();
  if (partner == nullptr) {
    GetPartnerPointOrAhead(out);
    return 0;
  }
  zokxVector3 anchor = partner->GetPositionRef();
  GetPartnerPosition(anchor);
  const int32_t frames = time / (3000 / FrameRate());
  out = Add(anchor, Mul(const_cast<kxPlayer*>(partner)->GetSavedMovement().displacement, static_cast<float>(frames)));
  return 1;
}

void kxPlayer::SplitSpeedAlong(float* horizontal, float* vertical, float speed, const zokxVector3& dir) const {
  zokxVector3 level, along;
  RejectFrom(level, dir, GetUp());
  ProjectOnto(along, dir, GetUp());
  const float a = level.Length();
  const float b = along.Length();
  const float c = Dot(along, GetUp());
  const float f = a + b != 0.0f ? a / (a + b) : 0.0f;
  float d = 1.0f - f;
  if (c < 0.0f) d = -d;
  float h = 0.0f, v = speed;
  if (f != 0.0f) {
    const float k = 1.0f / ((d / f) * (d / f) + 1.0f);
    h = std::sqrt(k) * speed;
    v = std::sqrt(1.0f - k) * speed;
    if (d < 0.0f) v = -v;
  }
  if (horizontal != nullptr) *horizontal = h;
  if (vertical != nullptr) *vertical = v;
}

void kxPlayer::AimSpeedAtPartner(float* horizontal, float* vertical, float speed, uint32_t frames) const {
  const int32_t time = static_cast<int32_t>(frames) * 3000 / FrameRate();
  zokxVector3 target;
  PredictPartnerPoint(target, time);
  zokxVector3 from = GetPositionRef();
  GetLinkedObjectPosition(&from);
  zokxVector3 d = Sub(target, from);
  if (const kxPlayer* enemy = GetEnemy()) {
    const float r = GetBodyCapsuleRadius() + enemy->GetBodyCapsuleRadius();
    const float length = d.Length();
    if (length < r) {
      SplitSpeedAlong(horizontal, vertical, speed, d);
      if (horizontal != nullptr) *horizontal *= 0.5f;
      return;
    }
    speed = std::min(length - r, speed);
  }
  if (d.LengthSquared() > 0.0f) d.Normalize();
  SplitSpeedAlong(horizontal, vertical, speed, d);
}

void kxPlayer::MoveTowardPartner(float speed, int32_t frames, int32_t mode, int32_t turn) {
  float h = 0.0f, v = 0.0f;
  AimSpeedAtPartner(&h, &v, speed, static_cast<uint32_t>(frames));
  if (mode == 3 && v > 0.0f) v = 0.0f;
  RestartFriction();
  GetMovement().verticalSpeed = v;
  GetMovement().forwardSpeed = h;
  if (turn != 0) {
    zokxVector3 aim;
    GetPartnerAimDirection(aim);
    if (Dot(GetFacingShown(), aim) > 0.2f && GetPartnerDistance() > 50.0f) FacePartner(1);
  }
  RejectFrom(m_savedDirection, GetFacingTarget(), GetUp());
}

float kxPlayer::SignedDistanceAlong(const kxCharacterBase& o, const zokxVector3& point) const {
  zokxVector3 along;
  ProjectOnto(along, Sub(point, o.GetPositionRef()), o.GetUp());
  const float length = along.Length();
  return Dot(along, o.GetUp()) < 0.0f ? -length : length;
}

// ---- Timed motion effects ----

void kxPlayer::CtrlMove() {
  // Once per frame: below 60 frames per second Ctrl calls this step for the
  // logic and for the in-between part of the same frame, and only the
  // second call (after the logic part's control) counts; it does the work
  // of both kinds of frame.
  const bool logic = kxGame::IsEvenDuelFrame();
  const bool bothParts = logic && kxGame::IsOddDuelFrame();
  if (bothParts && m_didCtrl == 0) return;
  if (logic && !m_pendingAnmName.empty()) {
    // A motion event named an animation of the model: it starts once.
    const kxGameObjDraw* model = GetModel();
    const int32_t count = model != nullptr ? model->GetAnmTableCount() : 0;
    for (int32_t id = 0; id < count; ++id) {
      if (model->GetAnm(id, 0) == nullptr || m_pendingAnmName != model->GetAnmNameById(id)) continue;
      SetAnm(id, 1.0f, -1, 0, 0, 0, 0);
      break;
    }
    m_pendingAnmName.clear();
  }
  if (m_screenBlurFrames > 0 && --m_screenBlurFrames == 0) kxGame::GetDrawEnv().ResetBlur(0);
  UpdateTimedMotion();
  UpdateBgBright();
  UpdateVoiceGates();
  if (logic) {
    const int32_t step = static_cast<int32_t>(static_cast<float>(3000 / FrameRate()) * kxDuelSpeedRate);
    m_anmTimeStep = step;
    actionManager_.SetClockStep(step);
  }
  // The head's shadow is tested again only after a real move.
  if (GetMovement().displacement.Length() > 1.0f) m_isInShadow = IsHeadShadowed();
  m_colorFlashes.Update();
  if (m_moveLockFrames > 0) {
    --m_moveLockFrames;
    if (logic) JostleBodies();
  }
  if (logic) {
    m_anmClockPrev = m_anmClock;
    m_anmClock += m_anmTimeStep;
    UpdateFacingSide(0);
  }
}

int32_t kxPlayer::UpdateTimedMotion() {
  if (IsInHitStop() || IsHitStopPending()) return 0;
  const float step = GetScaledBaseScale();
  kxMoveData& d = m_moveData;
  kxMoveRecord& m = GetMovement();

  if (d.m_fwdVelocity.Runs()) {
    d.m_fwdVelocity.remaining -= step;
    m.forwardSpeed = d.m_fwdVelocity.p0;
    RestartFriction();
  }

  kxMotionEntry& approach = d.m_fwdVelocityInterp;
  if (approach.Runs()) {
    approach.remaining -= step;
    if (const kxPlayer* enemy = GetEnemy()) {
      const zokxVector3 to = Sub(enemy->GetPositionRef(), GetPositionRef());
      zokxVector3 u;
      zokxVector3::Normalized(to, u);
      const zokxVector3& previous = GetFacingShown();
      zokxVector3 w = Mul(to, approach.p1);
      w.Set(w.x * previous.x, w.y * previous.y, w.z * previous.z);
      RestartFriction();
      m.forwardSpeed = Dot(u, previous) > 0.0f ? std::min(approach.p0, w.Length()) : approach.p0 * 0.15f;
    }
  }

  kxMotionEntry& homing = d.m_homing;
  if (homing.Runs()) {
    homing.remaining -= step;
    homing.p1 += 1.0f;
    int32_t interval = static_cast<int32_t>(FrameRate() * homing.duration * 0.033333335f);
    if (kxGame::IsDrawRate60() && kxGame::IsEvenDuelFrame()) --interval;
    if (!(static_cast<float>(interval) > homing.p1)) {
      if (kxGame::IsOddDuelFrame()) homing.p1 = 0.0f;
      zokxVector3 point, anchor = GetPositionRef();
      GetPartnerPointOrAhead(point);
      GetLinkedObjectPosition(&anchor);
      const zokxVector3 toward = Sub(point, anchor);
      const bool ahead = toward.Length() >= 50.0f && Dot(toward, GetFacingShown()) >= 0.5f;
      if (ahead) {
        TurnToPartner(0);
        const zokxVector3 previous = GetFacingShown();
        zokxVector3 n = Add(previous, Mul(Sub(GetFacingTarget(), previous), homing.p2));
        n.Normalize();
        if (homing.p3 > 0.0f) {
          const float cosine = std::clamp(Dot(n, previous), -1.0f, 1.0f);
          const float a = static_cast<float>(RoundHalfAway(std::acos(cosine) * 10430.378f)) * 0.0054931640625f;
          zokxMatrix44 root;
          if (a > homing.p3 && GetCoordWorldMatrix("trall", &root)) {
            const float s = Cross(n, previous).z > 0.0f ? -homing.p3 : homing.p3;
            zokxMatrix44 turn;
            zokxMatrix44::RotationZ(turn, s * 0.017453292f + 3.1415927f);
            zokxVector3 turned;
            zokxMatrix44::TransformVector(turn, turned, zokxVector3(0.0f, 1.0f, 0.0f));
            root.SetTranslation(0.0f, 0.0f, 0.0f);
            zokxMatrix44::TransformVector(root, n, zokxVector3(turned));
            n.Normalize();
          }
        }
        if (homing.p2 == 1.0f) {
          SetDirection(n, true);
        } else {
          SetDirection(GetFacingShown(), true);
          SetDirection(n, false);
        }
        SetSubDirection(GetFacingShown());
        if (homing.p0 > 0.0f) {
          const float vertical = m.verticalSpeed;
          MoveTowardPartner(homing.p0, 0, 3, 0);
          m.verticalSpeed = vertical;
        }
      }
    }
  }

  kxMotionEntry& size = d.m_atkHitSize;
  if (size.Runs()) {
    size.remaining -= step;
    const float t = 1.0f - size.remaining / size.duration;
    const float x = size.p0 + (size.p3 - size.p0) * t;
    const float y = size.p2 + (size.p5 - size.p2) * t;
    const float z = size.p1 + (size.p4 - size.p1) * t;
    GetAttackShapes().SetHalfExtents(0, x, y, z);
    if (size.flag != 0) GetAttackShapes().SetOffsetFactors(0, x - size.p0, 0.0f, 0.0f);
  }

  kxMotionEntry& height = d.m_atkHitHeight;
  if (height.Runs()) {
    height.remaining -= step;
    height.p2 = height.p1 + (height.p0 - height.p1) * (1.0f - height.remaining / height.duration);
  }

  kxMotionEntry& scale = d.m_scaleChange;
  if (scale.Runs() && scale.duration > 0.0f) {
    scale.remaining = std::max(scale.remaining - step, 0.0f);
    const float t = 1.0f - scale.remaining / scale.duration;
    const float w = std::sin(static_cast<float>(RoundHalfAway(t * 1080.0f * 182.04445f)) * 9.58738e-5f);
    SetModelScale(std::max(scale.p1 + (scale.p0 - scale.p1) * t + w, 1.0f));
  }

  for (kxMotionEntry* e : {&d.m_moveA, &d.m_moveB}) {
    e->remaining -= step;
    if (e->remaining <= 0.0f) {
      e->p0 = 0.0f;
      e->p1 = 0.0f;
    } else if (e->p1 > 0.0f) {
      SetGroundState(kInAir);
    }
  }
  return 1;
}

void kxPlayer::UpdateBgBright() {
  kxMotionEntry& e = m_moveData.m_bgBright;
  if (!e.Runs()) return;
  e.remaining -= GetScaledBaseScale();
  const float value = e.p1 + (e.p0 - e.p1) * (1.0f - e.remaining / e.duration);
  kxBattleDirectionManager::SetLightRate(value, m_side);
}

void kxPlayer::SetBgBrightTransition(float frames, float from, float to) {
  kxMotionEntry& e = m_moveData.m_bgBright;
  e.remaining = frames;
  e.duration = frames;
  e.p1 = from;
  e.p0 = to;
}

void kxPlayer::ResetBgBright() {
  m_moveData.m_bgBright.Clear();
  kxBattleDirectionManager::SetLightRate(1.0f, m_side);
}

void kxPlayer::ResetMotionOffsets() {
  kxMoveData& d = m_moveData;
  for (kxMotionEntry* e : {&d.m_fwdVelocity, &d.m_homing, &d.m_fwdVelocityInterp, &d.m_unused4, &d.m_atkHitSize,
                           &d.m_atkHitHeight, &d.m_unused7, &d.m_moveA})
    e->Clear();
  d.m_landHit = 0;
  d.m_warpTarget.Set(0.0f, 0.0f, 0.0f);
}
