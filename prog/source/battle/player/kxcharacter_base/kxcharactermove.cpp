// Movement of a character through the stage: the movement step, friction,
// the forced move, the slide along walls and floors, landing, and the stage
// probes offered to the fighter code.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "cmn/kxgame.h"
#include "cmn/kxspheresweep.h"
#include "kxcmnutil.h"
#include "math/kxcollisionpolygon.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "zokxsystem.h"

namespace {

constexpr float kWallSweepRadius = 10.0f;
constexpr float kGroundProbeLift = 50.0f;
constexpr float kGroundProbeLength = 3000.0f;
constexpr int32_t kMaxSweepCasts = 8;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? rate : 30;
}

uint64_t Attribute(const kxTriangle& triangle) {
  return static_cast<uint64_t>(triangle.attribute[0]) | static_cast<uint64_t>(triangle.attribute[1]) << 32;
}

// The first hit of the list on a solid polygon, or null.
const kxCollisionHitPoint* FirstSolidHit(const kxStageHitList& hits) {
  for (const kxCollisionHitPoint& hit : hits.entries) {
    if (!kxCollisionHitList::Holds(hit)) break;
    if (hit.triangle != nullptr && (Attribute(*hit.triangle) & kxCharacterBase::kSolidPolygon) != 0) return &hit;
  }
  return nullptr;
}

// The wall normal turned about z by 30 degrees one way or the other, built
// once; the control threads may reach it at once.
const zokxMatrix44& SlideTurn(bool positive) {
  struct Turns {
    zokxMatrix44 plus, minus;
    Turns() {
      constexpr float kAngle = 30.0f * 3.14159265f / 180.0f;
      zokxMatrix44::RotationZ(plus, kAngle);
      zokxMatrix44::RotationZ(minus, -kAngle);
    }
  };
  static const Turns turns;
  return positive ? turns.plus : turns.minus;
}

}  // namespace

bool kxCharacterBase::HasStage() const {
  const kxStageObjectManager* stages = kxStageObjectManager::Get();
  return stages != nullptr && stages->GetObject(0) != nullptr;
}

float kxCharacterBase::CastStage(kxStageHitList* out, const kxSweepSphere& cast, int32_t mask) {
  const kxStageObjectManager* stages = kxStageObjectManager::Get();
  const kxStageObjectList* stage = stages != nullptr ? stages->GetObject(0) : nullptr;
  if (stage == nullptr) {
    out->Clear();
    return -1.0f;
  }
  return SweepSphereThroughMeshesMasked(out, cast, stage->collisions, mask);
}

void kxCharacterBase::ResetMove() { movement_ = kxMoveRecord(); }

// ---- The movement step.

void kxCharacterBase::IntegrateMovement() {
  zokxVector3 d(0.0f, 0.0f, 0.0f);
  float dt = GetTimeScale();
  // At 60 frames per second a duel step spreads over two frames.
  if (kxGame::IsEvenDuelFrame() || !kxGame::BothPlayersReady()) dt *= 30.0f / static_cast<float>(FrameRate());
  UpdateTurn();
  ApplyFriction();
  if (IsTimeStopped()) dt *= 0.2f;
  d = Mul(moveDirection_, movement_.forwardSpeed * dt);
  movement_.verticalSpeed += movement_.verticalImpulse;
  movement_.verticalImpulse = 0.0f;
  if (groundState_ == kInAir) {
    const float rise = GetVerticalSpeed() * dt - movement_.gravity * 0.5f * dt * dt;
    d = Add(d, Mul(gravityAxis_, rise));
    movement_.verticalSpeed = std::max(movement_.verticalSpeed - movement_.gravity * dt, movement_.lowestVerticalSpeed);
  } else {
    airWord_ = 0;
  }
  ApplyForcedMove(&d, dt);
  movement_.displacement = d;
}

void kxCharacterBase::ApplyFriction() {
  if (movement_.forwardSpeed == 0.0f) {
    frictionOverride_ = -1.0f;
    return;
  }
  if (!CanApplyBrake()) {
    frictionOverride_ = -1.0f;
    return;
  }
  if (FrameRate() == 60 && !kxGame::BothPlayersReady()) {
    // Two calls make one duel step: friction acts on the first call and
    // then on every odd count.
    if (frictionFrameCounter_ == -1) {
      frictionFrameCounter_ = 0;
    } else if (++frictionFrameCounter_ % 2 == 0) {
      return;
    }
  }
  float factor = 0.0f;
  if (frictionOverride_ != -1.0f) {
    factor = frictionOverride_;
  } else if (groundState_ != kInAir) {
    factor = GetAuxFlagA() != 0 ? 0.0f : 0.35f;
  }
  float speed = movement_.forwardSpeed - movement_.forwardSpeed * factor * GetTimeScale();
  if (speed > -0.01f && speed < 0.01f) speed = 0.0f;
  movement_.forwardSpeed = speed;
  frictionOverride_ = -1.0f;
}

void kxCharacterBase::ApplyForcedMove(zokxVector3* displacement, float timeStep) {
  if (displacement == nullptr || forcedMove_.active == 0) return;
  zokxVector3 f = Mul(forcedMove_.direction, forcedMove_.speed);
  if (forcedMove_.stayOnGround == 0) {
    groundState_ = kInAir;
  } else if (groundState_ != kInAir) {
    zokxVector3 flat;
    RejectFrom(flat, f, up_);
    f = flat;
  }
  SetDirection(forcedMove_.facing, forcedMove_.facingAtOnce != 0);
  if (forcedMove_.perSecond != 0) f = Mul(f, timeStep);
  *displacement = Add(*displacement, f);
}

// ---- The slide.

bool kxCharacterBase::SweepMove(zokxVector3* out, kxStageContact* contact, const kxSweepSphere& cast, bool keepHeight,
                                int32_t mask, float* slopeSide) {
  zokxVector3 m = cast.motion;
  bool met = false;
  for (int32_t i = 0; i < kMaxSweepCasts; ++i) {
    kxStageHitList hits;
    const kxSweepSphere sphere{m, cast.centre, cast.radius};
    if (CastStage(&hits, sphere, mask) < 0.0f) break;
    const kxCollisionHitPoint* hit = FirstSolidHit(hits);
    // Without a solid polygon the next cast would be the same one again.
    if (hit == nullptr) break;
    const zokxVector3 r = Mul(m, 1.0f - hit->time);
    zokxVector3 n = hit->triangle->normal;
    const zokxVector3 s = Cross(m, n);
    if (slopeSide != nullptr) {
      // In a corner the character keeps sliding to the side it first slid to.
      if (*slopeSide == 0.0f) {
        *slopeSide = s.z;
      } else if (*slopeSide > 0.0f && s.z < 0.0f) {
        zokxMatrix44::TransformVector(SlideTurn(false), n, zokxVector3(n));
      } else if (*slopeSide < 0.0f && s.z > 0.0f) {
        zokxMatrix44::TransformVector(SlideTurn(true), n, zokxVector3(n));
      }
    }
    const float into = zokxVector3::Dot(n, r);
    if (into < 0.0f) {
      zokxVector3 c = Mul(n, 1.0f - into);
      if (keepHeight) c.Set(0.0f, 0.0f, c.z);
      m = Add(m, c);
    }
    if (contact != nullptr) {
      contact->point = hit->point;
      contact->normal = hit->triangle->normal;
      contact->attribute = Attribute(*hit->triangle);
    }
    met = true;
  }
  if (out != nullptr) *out = m;
  return met;
}

void kxCharacterBase::ProbeFloorContact(zokxVector3* out, const zokxVector3& displacement) {
  groundContact_ = kxStageContact();
  const zokxVector3& position = GetPositionRef();
  zokxVector3 corrected = displacement;
  const kxSweepSphere wall{displacement, Add(position, zokxVector3(0.0f, 0.0f, GetBodyHeight() * 0.5f)),
                           kWallSweepRadius};
  if (!SweepMove(&corrected, &groundContact_, wall, false, kWallMask, &slopeSide_)) {
    slopeSide_ = 0.0f;
  } else if ((groundContact_.attribute & static_cast<uint64_t>(kWallMask)) != 0) {
    OnWallContact();
  }
  kxStageContact floor;
  const kxSweepSphere ground{corrected, Add(position, zokxVector3(0.0f, 0.0f, 0.1f)), 0.0f};
  zokxVector3 result = corrected;
  if (SweepMove(&result, &floor, ground, true, kFloorMask, nullptr)) {
    groundNormal_ = floor.normal;
    groundAttribute_ = static_cast<int32_t>(static_cast<uint32_t>(floor.attribute));
  }
  if (out != nullptr) *out = result;
}

// ---- Landing.

void kxCharacterBase::MoveAndLand() {
  const zokxVector3 step = movement_.displacement;
  zokxVector3 o;
  ProbeFloorContact(&o, step);
  forcedMove_ = kxForcedMove();
  if (directMove_ != 0) {
    o.x = step.x;
    o.y = step.y;
    // A scripted camera holds a directly moved character where it is.
    if (!kxIsCameraFree()) return;
  }
  SetPosition(Add(GetPositionRef(), o));
  movement_.displacement = o;

  const zokxVector3 lifted = Add(GetPositionRef(), zokxVector3(0.0f, 0.0f, kGroundProbeLift));
  const bool found = ProbeGround(&groundPosition_, &groundAttribute_, lifted, up_);
  const float height = found ? GetPositionRef().z - groundPosition_.z : lifted.z;
  const float threshold = groundState_ != kInAir ? 50.0f : 5.0f;
  if (height >= threshold || step.z > 1.0f) {
    groundState_ = kInAir;
    groundAttribute_ = 0;
  } else if (groundState_ != kInAir) {
    groundState_ = kStanding;
    SetPosition(groundPosition_);
  } else if (!(movement_.verticalSpeed > 0.0f)) {
    movement_.verticalImpulse = 0.0f;
    movement_.verticalSpeed = 0.0f;
    groundState_ = kLanded;
    movement_.displacement.Set(0.0f, 0.0f, 0.0f);
    SetPosition(groundPosition_);
  }
}

float kxCharacterBase::GetHeightAboveGround() {
  const zokxVector3 lifted = Add(GetPositionRef(), zokxVector3(0.0f, 0.0f, kGroundProbeLift));
  zokxVector3 ground;
  return ProbeGround(&ground, nullptr, lifted, up_) ? GetPositionRef().z - ground.z : lifted.z;
}

// ---- Probes.

bool kxCharacterBase::ProbeGround(zokxVector3* outPoint, int32_t* outAttribute, const zokxVector3& start,
                                  const zokxVector3& up) {
  kxStageHitList hits;
  kxSweepSphere cast{Mul(up, -kGroundProbeLength), Add(start, Mul(up, kGroundProbeLift)), kWallSweepRadius};
  if (CastStage(&hits, cast, kFloorMask) < 0.0f) {
    // A thin ray finds ground the wide sphere could not reach.
    cast.radius = 0.1f;
    CastStage(&hits, cast, kFloorMask);
  }
  const kxCollisionHitPoint* hit = FirstSolidHit(hits);
  if (hit == nullptr) return ProbeBareGround(outPoint, outAttribute, cast);
  if (outPoint != nullptr) *outPoint = hit->point;
  if (outAttribute != nullptr) *outAttribute = static_cast<int32_t>(hit->triangle->attribute[0]);
  return true;
}

bool kxCharacterBase::ProbeBareGround(zokxVector3* outPoint, int32_t* outAttribute, const kxSweepSphere& cast) {
  // A stage that has no collision part at all (its record missing from a
  // damaged stage table, so none of its files was placed) is bare ground: a
  // level floor at the height of side 0's start point, as the stage's own
  // floor would be. Without it every character would stand on nothing, be
  // pulled back over the spot it was created on and never reach the other.
  const kxStageObjectManager* stages = kxStageObjectManager::Get();
  const kxStageObjectList* stage = stages != nullptr ? stages->GetObject(0) : nullptr;
  if (stage == nullptr || !stage->collisions.empty()) return false;
  zokxVector3 start;
  stages->GetStartPosition(&start, 0);
  const float top = cast.centre.z;
  const float bottom = cast.centre.z + cast.motion.z;
  if (!(start.z <= top && start.z >= bottom)) return false;
  if (outPoint != nullptr) *outPoint = zokxVector3(cast.centre.x, cast.centre.y, start.z);
  if (outAttribute != nullptr) *outAttribute = 0;
  return true;
}

bool kxCharacterBase::ProbeSegment(zokxVector3* out, const zokxVector3& end, const zokxVector3& start,
                                   const zokxVector3& direction, bool dropToFloor, float lift, float radius) {
  zokxVector3 result = end;
  kxStageHitList hits;
  const zokxVector3 span = Sub(end, start);
  const kxSweepSphere cast{span, Add(start, Mul(direction, lift)), radius};
  const float f = CastStage(&hits, cast, kWallMask);
  const kxCollisionHitPoint* hit = FirstSolidHit(hits);
  if (hit != nullptr) {
    result = f > 0.0f ? Add(cast.centre, Mul(span, f)) : Add(hit->point, Mul(hit->triangle->normal, radius));
  }
  if (dropToFloor) {
    kxStageHitList floor;
    const kxSweepSphere drop{Mul(direction, -1200.0f), Add(result, Mul(direction, 200.0f)), 0.0f};
    CastStage(&floor, drop, kFloorMask);
    const kxCollisionHitPoint* ground = FirstSolidHit(floor);
    if (ground != nullptr) result = ground->point;
  }
  if (out != nullptr) *out = result;
  return hit != nullptr;
}

void kxCharacterBase::ProbeWalls(bool left, bool right, bool ahead, bool behind, float* outLeft, float* outRight,
                                 float* outAhead, float* outBehind) {
  float* outs[4] = {outLeft, outRight, outAhead, outBehind};
  for (float* o : outs)
    if (o != nullptr) *o = 0.0f;
  zokxVector3 f(facingShown_.x, facingShown_.y, 0.0f);
  const float length = f.Length();
  if (!(length > FLT_EPSILON)) return;
  f.ScaleInPlace(1.0f / length);
  const zokxVector3 side = Cross(f, zokxVector3(0.0f, 0.0f, 1.0f));
  const zokxVector3 start = Add(GetPositionRef(), zokxVector3(0.0f, 0.0f, 50.0f));
  const bool wanted[4] = {left, right, ahead, behind};
  const zokxVector3 motions[4] = {Mul(side, -10000.0f), Mul(side, 10000.0f), Mul(f, 10000.0f), Mul(f, -10000.0f)};
  for (int32_t i = 0; i < 4; ++i) {
    if (wanted[i] && outs[i] != nullptr) *outs[i] = ProbeDistance(kxSweepSphere{motions[i], start, 1.0f});
  }
}

float kxCharacterBase::ProbeDistance(const kxSweepSphere& cast) {
  if (!HasStage()) return 0.0f;
  kxStageHitList hits;
  // A cast that meets no wall measures its whole length.
  if (CastStage(&hits, cast, kWallMask) < 0.0f) return cast.motion.Length();
  return Sub(hits.entries[0].point, cast.centre).Length();
}

// ---- Start placement.

void kxCharacterBase::ComputeStartTransform(zokxVector3* outPosition, zokxVector3* outDirection, bool dropToGround) {
  zokxVector3 p;
  zokxMatrix44 root;
  if (!FindRootCoord(&p, &root)) return;
  zokxVector3 centre(0.0f, 0.0f, 0.0f);
  if (const kxStageObjectManager* stages = kxStageObjectManager::Get()) stages->GetCenter(&centre);

  zokxVector3 end = p;
  if (!(end.z > 0.0f)) end.z = 1.0f;
  ProbeSegment(&p, end, centre, up_, false, 0.0f, 0.0f);
  // Start points far out are pulled in toward the centre.
  zokxVector3 flat(p.x - centre.x, p.y - centre.y, 0.0f);
  const float distance = flat.Length();
  if (distance > 650.0f) {
    flat.ScaleInPlace(649.0f / distance);
    p = Add(centre, zokxVector3(flat.x, flat.y, p.z));
  }
  if (dropToGround) {
    zokxVector3 ground;
    if (ProbeGround(&ground, nullptr, p, up_) && Sub(ground, p).Length() < 150.0f) p = ground;
  } else {
    p.z -= GetBodyHeight() * 0.5f;
  }
  if (outPosition != nullptr) *outPosition = p;

  zokxVector3 v;
  zokxMatrix44 rotation = root;
  rotation.m[0][3] = rotation.m[1][3] = rotation.m[2][3] = 0.0f;
  zokxMatrix44::TransformVector(rotation, v, zokxVector3(0.0f, -1.0f, 0.0f));
  NormalizeIfLong(v);
  zokxVector3 level;
  RejectFrom(level, v, up_);
  const uint32_t yaw = Yaw16(level);
  zokxMatrix44 turn;
  zokxMatrix44::RotationZ(turn, static_cast<float>((yaw + 0x8000u) & 0xFFFFu) * 9.58738e-5f);
  if (outDirection != nullptr) zokxMatrix44::TransformVector(turn, *outDirection, zokxVector3(0.0f, -1.0f, 0.0f));
}

void kxCharacterBase::ResetToStart(bool dropToGround, bool setFacing) {
  zokxVector3 position(0.0f, 0.0f, 0.0f);
  zokxVector3 direction(0.0f, 0.0f, 0.0f);
  ComputeStartTransform(&position, &direction, dropToGround);
  SetPosition(position);
  if (!setFacing) return;
  SetSubDirection(direction);
  SetDirection(direction, true);
  noBlendNext_ = 1;
}
