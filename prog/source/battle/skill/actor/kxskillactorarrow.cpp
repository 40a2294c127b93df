#include "battle/skill/actor/kxskillactorarrow.h"

#include <cmath>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactioncontrol.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskillcontact.h"
#include "battle/skill/kxskilldefinition.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"

namespace {

constexpr float kLengthThreshold = 1.1920929e-7f;
constexpr double kTwoPi = 6.283185307179586;
constexpr int32_t kParamReflectDegree = 36;
// The fighters' damage shapes.
constexpr int32_t kFighterDamageGroups[] = {4, 5};

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

// An angle in degrees rounded half away from zero to 1/65536 of a turn, in
// radians.
float QuantisedRadians(float degrees) {
  const double units = std::round(static_cast<double>(degrees) * (65536.0 / 360.0));
  return static_cast<float>(units * (kTwoPi / 65536.0));
}

kxSkillActor* CreateArrow() { return kxNew<kxSkillActorArrow>(); }
kxSkillActor* CreateOneHoming() { return kxNew<kxSkillActorArrowOneHoming>(); }
kxSkillActor* CreateAfterHoming() { return kxNew<kxSkillActorArrowAfterHoming>(); }

}  // namespace

void kxRegisterArrowActors(kxSkillActorFactory& factory) {
  factory.Register(1, &CreateArrow);
  factory.Register(10, &CreateAfterHoming);
  factory.Register(12, &CreateOneHoming);
  // The spirit shot flies as a plain arrow.
  factory.Register(15, &CreateArrow);
}

void kxSkillActorArrow::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  const kxSkillActionDef* action = services->GetActionDef();
  reflectOpposite = action != nullptr ? action->reflectOpposite : 0;
  // An arrow stands still while its continuous hits run.
  stopWhileHitting = 1;
  stopFactor = 0.0f;
  reflectDegree = services->GetActorParam(kParamReflectDegree);
  ApplyInitialDirection(services);
}

void kxSkillActorArrow::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  const kxSkillActionDef* action = services->GetActionDef();
  // The first duel step of the action holds still.
  if (action != nullptr && action->notUpdateFirst != 0 &&
      services->GetFrameCounter().position < kxSkillFrameRate() / 30.0f)
    return;
  kxSkillBallisticHomingStep(*this, services, timeStep, false);
}

bool kxSkillHomeOnTarget(const kxSkillActor& actor, kxSkillActorServices* services) {
  if (actor.homingKind == 0)
    return services->Steer(actor.viewAngle, actor.homingStrength, actor.homingStrength, actor.verticalHomingStrength);
  if (actor.homingKind == 1)
    return services->HomingTurn(actor.viewAngle, actor.homingStrength, actor.verticalHomingStrength);
  return false;
}

void kxSkillBallisticHomingStep(const kxSkillActor& actor, kxSkillActorServices* services, float timeStep, bool ownUp) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const float f = actor.GetSpeedFactor();
  services->SetPosition(Add(skill->GetPositionRef(), Scale(skill->velocity, timeStep * f)));
  skill->velocity = Add(skill->velocity, Scale(actor.acceleration, timeStep * f));
  if (actor.targetUpdateOff == 0) services->UpdateTargetPoint(actor.targetKind, actor.targetOffset);
  if (!kxSkillHomeOnTarget(actor, services)) skill->targetId = -1;
  services->Bank(skill->velocity);
  if (ownUp)
    services->OrientAlongVelocity(actor.IsFlatOrientation(services));
  else
    services->OrientToVelocity(actor.IsFlatOrientation(services));
}

void kxSkillActorArrow::OnContact(kxSkillActorServices* services, kxSkillContact* result, kxCollisionContact* contact) {
  if (services == nullptr || result == nullptr || contact == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  kxCharacterBase* owner = skill->GetOwner();
  if (owner == nullptr || reflectOpposite == 0) return;
  bool fighterDamage = false;
  for (int32_t group : kFighterDamageGroups) fighterDamage = fighterDamage || contact->otherGroups.Has(group);
  if (!fighterDamage) return;
  zokxVector3& v = skill->velocity;
  const float speed = v.Length();
  const float c = contact->value;
  services->SetPosition(Add(skill->GetPositionRef(), Scale(v, c)));
  zokxVector3 h(v.x, v.y, 0.0f);
  const float hl = h.Length();
  if (hl > 0.0f) {
    h = Scale(h, -1.0f / hl);
  } else {
    // Straight up or down: any horizontal direction, from the owner's
    // generator.
    const double a = static_cast<double>(owner->RandMod(65536u)) * (kTwoPi / 65536.0);
    h = zokxVector3(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f);
  }
  zokxVector3 n(h.x, h.y, std::tan(QuantisedRadians(reflectDegree)));
  n.Normalize();
  v = Scale(n, speed);
  services->SetPosition(Add(skill->GetPositionRef(), Scale(v, 1.0f - c)));
  services->OrientAlongVelocity(IsFlatOrientation(services));
}

void kxSkillActorArrowOneHoming::Begin(kxSkillActorServices* services) {
  kxSkillActorArrow::Begin(services);
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  zokxVector3 d = Sub(services->GetTargetPoint(), skill->GetPositionRef());
  // A level launch turns only horizontally.
  if (skill->velocity.z == 0.0f) d.z = 0.0f;
  if (d.LengthSquared() <= kLengthThreshold) return;
  d.Normalize();
  skill->velocity = Scale(d, skill->velocity.Length());
  services->OrientAlongVelocity(false);
}

void kxSkillActorArrowAfterHoming::Begin(kxSkillActorServices* services) {
  mode = kModeUndecided;
  following = 0;
  keptSpeed = 0.0f;
  kxSkillActorArrow::Begin(services);
  targetUpdateOff = 1;
}

void kxSkillActorArrowAfterHoming::StartFollowing(const zokxVector3& point, const zokxVector3& direction, float rate,
                                                  float growth) {
  following = 1;
  followingPoint = point;
  followingDirection = direction;
  keptSpeed = 0.0f;
  followingGrowth = growth;
  followingRate = rate;
}

int32_t kxSkillActorArrowAfterHoming::SteerToPoint(zokxVector3* velocity, const zokxVector3& position,
                                                   const zokxVector3& point, float rate) {
  const zokxVector3 d = Sub(point, position);
  const float dist = d.Length();
  if (dist <= kLengthThreshold) return 0;
  const zokxVector3 dn = Scale(d, 1.0f / dist);
  const float speed = velocity->Length();
  if (speed <= kLengthThreshold) return 0;
  if (dist <= 1.5f * speed) {
    *velocity = Scale(dn, dist);
    return 0;
  }
  const zokxVector3 vn = Scale(*velocity, 1.0f / speed);
  zokxVector3 w = Add(Scale(vn, (1.0f - rate) * speed), Scale(dn, rate * dist));
  w.Normalize();
  *velocity = Scale(w, speed);
  return 1;
}

void kxSkillActorArrowAfterHoming::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  zokxVector3& velocity = skill->velocity;
  const zokxVector3& position = skill->GetPositionRef();
  if (mode == kModeStopRising && acceleration.z > 0.0f && velocity.z >= 0.0f) {
    acceleration.z = 0.0f;
    velocity.z = 0.0f;
  }
  if (mode == kModeSteer && homingStrength > 0.0f && following == 0) {
    if (homingStrength > 1.0f) homingStrength = 1.0f;
    if (SteerToPoint(&velocity, position, steeringPoint, homingStrength) != 0)
      homingStrength *= 1.1f;
    else if (skill->reflected == 0)
      services->NotifyReturned();
  }
  if (skill->reflected != 0) following = 0;
  if (kxGame::IsOddDuelFrame()) {
    if (following != 0) {
      zokxVector3 v = velocity;
      if (followingRate > 1.0f) followingRate = 1.0f;
      following = SteerToPoint(&v, position, followingPoint, followingRate);
      followingRate *= followingGrowth;
      if (following == 0) {
        keptSpeed = velocity.Length();
        if (followingDirection.x == 0.0f && followingDirection.y == 0.0f && followingDirection.z == 0.0f &&
            v.LengthSquared() > kLengthThreshold) {
          followingDirection = v;
          followingDirection.Normalize();
        }
      }
      velocity = v;
    } else if (keptSpeed > 0.0f && skill->reflected == 0) {
      velocity = Scale(followingDirection, keptSpeed);
      keptSpeed = 0.0f;
    }
  } else {
    if (following != 0) {
      zokxVector3 v = velocity;
      if (followingRate > 1.0f) followingRate = 1.0f;
      SteerToPoint(&v, position, followingPoint, followingRate);
      velocity = v;
    } else if (keptSpeed > 0.0f && skill->reflected == 0) {
      velocity = Scale(followingDirection, keptSpeed);
    }
  }
  // The plain step moves, falls, banks and orients without homing.
  const float strength = homingStrength;
  homingStrength = 0.0f;
  kxSkillActorArrow::Update(services, timeStep);
  homingStrength = strength;
  carriedValue = 0;
}
