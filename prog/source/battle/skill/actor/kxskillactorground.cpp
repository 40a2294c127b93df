#include "battle/skill/actor/kxskillactorground.h"

#include <algorithm>
#include <cmath>

#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactormotion.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskilldefinition.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "math/kxcollisionpolygon.h"
#include "kxrandom.h"

using kxSkillMotion::Add;
using kxSkillMotion::kLengthThreshold;
using kxSkillMotion::Scale;

namespace {

constexpr int32_t kParamFriction = 9, kParamRestitution = 25, kParamLaserLength = 34, kParamLaserInitLength = 35;
// The wall sweep keeps wall triangles, the floor sweep floor triangles.
constexpr int32_t kWallFilter = 0x10000;
constexpr int32_t kFloorFilter = 2;

kxSkillActor* CreateElevator() { return kxNew<kxSkillActorElevator>(); }
kxSkillActor* CreateCrawler() { return kxNew<kxSkillActorCrawler>(); }
kxSkillActor* CreateSpinCrawler() { return kxNew<kxSkillActorTrombaVelkoSpirnS>(); }
kxSkillActor* CreateBoundBall() { return kxNew<kxSkillActorBoundBall>(); }
kxSkillActor* CreateLaser() { return kxNew<kxSkillActorLaser>(); }

// The ground point under the object: the first probe contact with both
// ground flags. 1 found, 0 contacts without one, -1 no contact at all.
int32_t FindGround(kxSkillActorServices* services, zokxVector3* point) {
  kxCollisionHitList hits;
  hits.Clear();
  if (!services->ProbeGround(&hits)) return -1;
  for (const kxCollisionHitPoint& hit : hits.entries) {
    if (!kxCollisionHitList::Holds(hit) || hit.triangle == nullptr) continue;
    if ((hit.triangle->attribute[0] & kxSkillActorCrawler::kGroundFlags) == kxSkillActorCrawler::kGroundFlags) {
      *point = hit.point;
      return 1;
    }
  }
  return 0;
}

// Gives the orientation the world's up axis as its Z column.
void FixUp(kxGameObjectSkill* skill) {
  zokxMatrix44& m = skill->orientation;
  m.m[0][2] = 0.0f;
  m.m[1][2] = 0.0f;
  m.m[2][2] = 1.0f;
}

}  // namespace

void kxRegisterGroundActors(kxSkillActorFactory& factory) {
  factory.Register(2, &CreateElevator);
  factory.Register(3, &CreateCrawler);
  factory.Register(5, &CreateBoundBall);
  factory.Register(6, &CreateLaser);
  factory.Register(14, &CreateSpinCrawler);
}

// ---- Elevator.

void kxSkillActorElevator::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  const float v = services->GetActorParam(kSkillParamVelocity);
  if (v != 0.0f) services->GetSkill()->velocity = zokxVector3(0.0f, 0.0f, v);
}

void kxSkillActorElevator::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const float f = GetSpeedFactor();
  services->SetPosition(Add(skill->GetPositionRef(), Scale(skill->velocity, timeStep * f)));
  skill->velocity = Add(skill->velocity, Scale(acceleration, timeStep * f));
  services->OrientAlongVelocity(IsFlatOrientation(services));
}

// ---- Crawler.

void kxSkillActorCrawler::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  speed = skill->velocity.Length();
  zokxVector3 ground;
  if (FindGround(services, &ground) == 1)
    services->SetPosition(zokxVector3(ground.x, ground.y, ground.z + skill->worldHitRadius));
  const kxSkillActionDef* action = services->GetActionDef();
  if (action != nullptr && action->fixedUp != 0) FixUp(skill);
  ApplyInitialDirection(services);
  services->OrientAlongVelocity(IsFlatOrientation(services));
}

void kxSkillActorCrawler::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  zokxVector3& v = skill->velocity;
  services->SetPosition(Add(skill->GetPositionRef(), Scale(v, timeStep * GetSpeedFactor())));
  if (kxGame::IsOddDuelFrame()) {
    if (v.z > 0.0f) {
      v = Scale(kxSkillMotion::UnitOrSelf(v), speed);
    } else {
      // Downward or level: the horizontal speed is the launch speed, the
      // vertical velocity stays.
      const float z = v.z;
      v.z = 0.0f;
      if (v.LengthSquared() > 0.0f) v = Scale(kxSkillMotion::UnitOrSelf(v), speed);
      v.z = z;
    }
  }
  zokxVector3 ground;
  const int32_t found = FindGround(services, &ground);
  if (found == 1) {
    services->SetPosition(zokxVector3(ground.x, ground.y, ground.z + skill->worldHitRadius));
  } else if (found < 0) {
    // Nothing below at all: ground level 0.
    zokxVector3 p = skill->GetPositionRef();
    p.z = skill->worldHitRadius;
    services->SetPosition(p);
  }
  const kxSkillActionDef* action = services->GetActionDef();
  if (action != nullptr && action->fixedUp != 0) FixUp(skill);
  if (targetUpdateOff == 0) services->UpdateTargetPoint(targetKind, targetOffset);
  if (targetKind != 3 && !services->Steer(viewAngle, homingStrength)) skill->targetId = -1;
  services->OrientToVelocity(IsFlatOrientation(services));
}

// ---- Bouncing ball.

void kxSkillActorBoundBall::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  friction = services->GetActorParam(kParamFriction);
  restitution = services->GetActorParam(kParamRestitution);
  const kxSkillActionDef* action = services->GetActionDef();
  noWall = action != nullptr ? action->notReflectWall : 0;
  grounded = 0;
  previousPosition = skill->GetPositionRef();
  rolling = 1;
  services->UpdateTargetPoint(targetKind, targetOffset);
}

void kxSkillActorBoundBall::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const float f = GetSpeedFactor();
  skill->velocity = Add(skill->velocity, Scale(acceleration, timeStep * f));
  if (grounded != 0) {
    // Homing steers only right after a floor contact.
    if (targetUpdateOff == 0) services->UpdateTargetPoint(targetKind, targetOffset);
    if (!services->Steer(viewAngle, homingStrength)) skill->targetId = -1;
    grounded = 0;
  }
  const bool flat = IsFlatOrientation(services);
  kxSkillRollStep(services, previousPosition, rolling, flat);
  previousPosition = skill->GetPositionRef();
  const bool scaled = timeStep > kLengthThreshold;
  // The velocity holds this step's displacement until the end.
  zokxVector3 move = scaled ? Scale(skill->velocity, timeStep) : skill->velocity;
  const zokxVector3 position = skill->GetPositionRef();
  const float radius = skill->worldHitRadius;
  zokxVector3 p = position;
  if (noWall == 0) {
    zokxVector3 slid;
    kxSkillSweepHit hit;
    if (services->SweepSphere(&slid, &hit, kxSkillSweepSphere{move, position, radius}, kWallFilter)) {
      move = slid;
      p = Add(position, move);
    }
  }
  kxCollisionHitList hits;
  const float c = kxStageSweepSphere(&hits, p, move, radius, kFloorFilter);
  if (c >= 0.0f) {
    grounded = 1;
    const zokxVector3 n =
        hits.entries[0].triangle != nullptr ? hits.entries[0].triangle->normal : zokxVector3(0.0f, 0.0f, 1.0f);
    kxSkillFloorBounce(&p, &move, n, c, friction, restitution);
  } else {
    // No floor in the way (or no stage): the plain step.
    p = Add(position, move);
  }
  services->SetPosition(p);
  skill->velocity = scaled ? Scale(move, 1.0f / timeStep) : move;
  services->OrientToVelocity(flat);
}

// ---- Beam.

void kxSkillActorLaser::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  const kxGameObjectSkill* skill = services->GetSkill();
  // The spread comes from the framework's generator, which online play
  // seeds alike on both machines.
  growth = services->GetActorParam(kSkillParamVelocity) +
           kxRandomSigned(services->GetActorParam(kSkillParamVelocityRandomize));
  length = services->GetActorParam(kParamLaserInitLength);
  maxLength = services->GetActorParam(kParamLaserLength);
  baseBoxHalfExtents = skill->boxHalfExtents;
  baseWorldHitVector = skill->worldHitVector;
  baseSkillHitVector = skill->skillHitVector;
}

void kxSkillActorLaser::Update(kxSkillActorServices* services, float /*timeStep*/) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const float rate = services->GetSpeedRate();
  zokxMatrix44 r;
  skill->BuildRotationMatrix(&r);
  const zokxVector3 forward = Scale(r.GetAxisY(), -1.0f);
  skill->collisionOffset = Scale(forward, skill->worldHitRadius * length);
  auto stretched = [this](const zokxVector3& v) { return zokxVector3(v.x, v.y * length, v.z); };
  skill->boxHalfExtents = stretched(baseBoxHalfExtents);
  skill->worldHitVector = stretched(baseWorldHitVector);
  skill->skillHitVector = stretched(baseSkillHitVector);
  length += rate * 30.0f / kxSkillFrameRate() * growth;
  length = std::min(length, maxLength);
}
