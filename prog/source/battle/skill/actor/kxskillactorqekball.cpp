#include "battle/skill/actor/kxskillactorqekball.h"

#include <cmath>
#include <cstring>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactormotion.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskilldefinition.h"
#include "cmn/kxgame.h"
#include "effects/zokxeffectmanager.h"
#include "kxkernelmemory.h"
#include "math/kxcollisionpolygon.h"

using kxSkillMotion::Add;
using kxSkillMotion::kLengthThreshold;
using kxSkillMotion::Scale;

namespace {

constexpr int32_t kParamFriction = 9, kParamRestitution = 25, kParamReflectDegree = 36, kParamIronType = 38,
                  kParamIronTimeToRet = 40, kParamIronReturnAct = 41, kParamIronMinSpeed = 42;
constexpr int32_t kEventHitGuard = 4, kEventHitSucceed = 6;
constexpr int32_t kWallFilter = 0x10000;
constexpr int32_t kWallPasses = 8;
// The damage entry of the landed ball's hit box.
constexpr int32_t kLandingDamageEntry = 2;

kxSkillActor* CreateQekBall() { return kxNew<kxSkillActorQekBall>(); }

}  // namespace

void kxRegisterQekBallActor(kxSkillActorFactory& factory) { factory.Register(13, &CreateQekBall); }

void kxSkillActorQekBall::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  kind = kxSkillToInt(services->GetActorParam(kParamIronType));
  const kxSkillActionDef* action = services->GetActionDef();
  if (kind == kKindReflect) {
    bounceBack = action != nullptr ? action->reflectOpposite : 0;
    bounced = 0;
    bounceDegrees = kxSkillToInt(services->GetActorParam(kParamReflectDegree));
  }
  if (kind == kKindNoWall) wallCheck = 0;
  friction = services->GetActorParam(kParamFriction);
  restitution = services->GetActorParam(kParamRestitution);
  minimumSpeed = services->GetActorParam(kParamIronMinSpeed);
  rolling = 1;
  returnActionId = 0;
  wallSlowDown = 0.1f;
  landingPending = 1;
  wallPending = 1;
  twistRequest = 0;
  delayedReturnPending = 0;
  returnCountdown = 0.0f;
  frozen = 0;
  noReturnOnLanding = 0;
  twistArmed = 0;
  golden = 0;
  flying = 1;
  wallBounced = 0;
  if (action != nullptr) {
    levelOnLanding = action->adjustOnEarth;
    noReturnOnLanding = action->ignoreReturnOnEarth;
    golden = action->golden;
  }
  ApplyInitialDirection(services);
}

int32_t kxSkillActorQekBall::Query(const char* name) {
  if (name == nullptr) return 0;
  if (std::strcmp(name, "IsFlying") == 0) return flying;
  if (std::strcmp(name, "ScanFirstFly") == 0) return kind == kKindReflect && flying != 0 && bounced == 0 ? 1 : 0;
  return 0;
}

void kxSkillActorQekBall::Command(const char* name) {
  if (name == nullptr || std::strcmp(name, "TwistUp") != 0 || kind != kKindTwist) return;
  if (delayedReturnDone == 0 && delayedReturnPending == 0 && twistRequest == 0) twistRequest = 1;
}

void kxSkillActorQekBall::OnEvent(kxSkillActorServices* services, const kxSkillEventEntry& entry) {
  if (services == nullptr || (entry.type != kEventHitGuard && entry.type != kEventHitSucceed)) return;
  kxGameObjectSkill* skill = services->GetSkill();
  kxCharacterBase* owner = skill->GetOwner();
  if (owner == nullptr) return;
  if (bounceBack != 0) {
    zokxVector3& v = skill->velocity;
    const float speed = v.Length();
    zokxVector3 h(-v.x, -v.y, 0.0f);
    if (h.LengthSquared() > kLengthThreshold) {
      h.Normalize();
    } else {
      // Straight up or down: any horizontal direction, from the owner's
      // generator.
      const float a = kxSkillMotion::QuantisedRadians(static_cast<float>(owner->RandMod(65536u)) * 9.58738e-5f);
      h = zokxVector3(std::cos(a), std::sin(a), 0.0f);
    }
    h.z = std::tan(kxSkillMotion::QuantisedDegreesToRadians(static_cast<float>(bounceDegrees)));
    v = Scale(kxSkillMotion::UnitOrSelf(h), speed);
    services->OrientAlongVelocity(IsFlatOrientation(services));
    bounced = 1;
  }
  if (kind == kKindTwist && returnPending == 0) {
    skill->velocity.x = 0.0f;
    skill->velocity.y = 0.0f;
    Command("TwistUp");
  }
}

void kxSkillActorQekBall::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  StateStep(services, services->GetSpeedRate());
  MoveStep(services, timeStep);
}

void kxSkillActorQekBall::StartReturnCountdown(kxSkillActorServices* services) {
  returnPending = 1;
  returnActionId = kxSkillToInt(services->GetActorParam(kParamIronReturnAct));
  returnCountdown = std::fmax(services->GetActorParam(kParamIronTimeToRet) * kxSkillFrameRate() / 30.0f, 0.0f);
}

void kxSkillActorQekBall::SetLandingHitBox(kxSkillActorServices* services) {
  services->StopAllHits();
  carriedValue = kLandingDamageEntry;
  const zokxVector3 half(services->GetGeneralValue("w_x"), services->GetGeneralValue("w_y"),
                         services->GetGeneralValue("w_z"));
  const zokxVector3& current = services->GetSkill()->collisionOffset;
  services->SetBoxHit(half, zokxVector3(current.x, current.y, services->GetGeneralValue("height")));
}

void kxSkillActorQekBall::Twist(kxSkillActorServices* services, float rate) {
  kxGameObjectSkill* skill = services->GetSkill();
  delayedReturnPending = 1;
  frozen = 1;
  delayedReturnCountdown = 20.0f * kxSkillFrameRate() / 30.0f;
  // Upright along the heading.
  const zokxVector3 y = skill->orientation.GetAxisY();
  zokxVector3 d(-y.x, -y.y, 0.0f);
  if (d.LengthSquared() > 0.0f)
    d.Normalize();
  else
    d = zokxVector3(-1.0f, 0.0f, 0.0f);
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  zokxVector3 x;
  zokxVector3::Cross(up, x, d);
  skill->orientation = zokxMatrix44::FromColumns(x, Scale(d, -1.0f), up, zokxVector3());
  services->OrientToDirection(d);
  skill->velocity = zokxVector3();
  if (zokxEffectManager* effects = zokxEffectManager::GetInstance()) {
    zokxMatrix44 transform = skill->orientation;
    transform.SetTranslation(skill->GetPositionRef());
    zokxEffectRequest request;
    request.effectId = golden != 0 ? kGoldenTwistEffect : kTwistEffect;
    request.flags = zokxEffectRequest::kMatrix;
    request.matrix = &transform;
    const int32_t handle = effects->PlayRequest(request, nullptr);
    if (handle >= 0) effects->SetEffectValue(handle, rate);
  }
  twistRequest = 0;
}

void kxSkillActorQekBall::StateStep(kxSkillActorServices* services, float rate) {
  kxGameObjectSkill* skill = services->GetSkill();
  const bool odd = kxGame::IsOddDuelFrame();
  if (odd && landingRequest != 0) {
    if (landingPending != 0) {
      acceleration = zokxVector3(0.0f, 0.0f, -1.0f);
      if (kind == kKindTwist) {
        twistArmed = 1;
        acceleration = zokxVector3();
      }
      if (noReturnOnLanding == 0) StartReturnCountdown(services);
      services->SetAngles(0.0f, 0.0f, 0.0f);
      if (kind != kKindTwist) services->StopCharacterHit();
      if (levelOnLanding != 0) {
        const zokxVector3 t = skill->orientation.GetTranslation();
        skill->orientation.SetIdentity();
        skill->orientation.SetTranslation(t);
      }
      flying = 0;
      landingPending = 0;
    }
    landingRequest = 0;
  }
  if (twistArmed != 0 && twistRequest != 0) Twist(services, rate);
  if (odd && wallRequest != 0) {
    if (wallPending != 0) {
      acceleration = zokxVector3(0.0f, 0.0f, -2.0f);
      services->StopCharacterHit();
      flying = 0;
      wallPending = 0;
    }
    wallRequest = 0;
  }
  if (delayedReturnPending != 0) {
    if (delayedReturnCountdown > 0.0f) {
      delayedReturnCountdown -= rate;
    } else {
      SetLandingHitBox(services);
      delayedReturnPending = 0;
      delayedReturnDone = 1;
      StartReturnCountdown(services);
    }
  }
  if (returnPending != 0) {
    if (returnCountdown > 0.0f) {
      returnCountdown -= rate;
    } else {
      services->RequestAction(returnActionId);
      returnPending = 0;
    }
  }
}

void kxSkillActorQekBall::MoveStep(kxSkillActorServices* services, float timeStep) {
  const float f = GetSpeedFactor();
  if (frozen != 0 || f <= kLengthThreshold || timeStep <= kLengthThreshold) return;
  kxGameObjectSkill* skill = services->GetSkill();
  zokxVector3& v = skill->velocity;
  v = Add(v, Scale(acceleration, timeStep * f));
  const float speed = v.Length();
  if (speed > 0.0f && speed < 30.0f / kxSkillFrameRate() * minimumSpeed) v = Scale(v, minimumSpeed / speed);
  const bool flat = IsFlatOrientation(services);
  kxSkillRollStep(services, previousPosition, rolling, flat);
  previousPosition = skill->GetPositionRef();
  zokxVector3 e = Scale(v, timeStep);
  zokxVector3 g = skill->GetPositionRef();
  const float radius = skill->worldHitRadius;
  const bool stage = kxStageHasObject();
  if (wallCheck != 0 && stage) {
    bool touched = false;
    zokxVector3 wallNormal;
    for (int32_t pass = 0; pass < kWallPasses; ++pass) {
      kxCollisionHitList hits;
      if (kxStageSweepSphere(&hits, g, e, radius, kWallFilter) < 0.0f) break;
      for (const kxCollisionHitPoint& hit : hits.entries) {
        if (!kxCollisionHitList::Holds(hit) || hit.triangle == nullptr || (hit.triangle->attribute[0] & 1u) != 0)
          continue;
        const zokxVector3& n = hit.triangle->normal;
        const zokxVector3 r = Scale(e, 1.0f - hit.time);
        const float nr = zokxVector3::Dot(n, r);
        if (nr < 0.0f) e = Add(e, Scale(n, 1.0f - nr));
        wallNormal = n;
        touched = true;
        break;
      }
    }
    if (touched && wallBounced == 0 && zokxVector3::Dot(kxSkillMotion::UnitOrSelf(v), wallNormal) < 0.0f) {
      wallRequest = 1;
      wallBounced = 1;
      g = Add(g, e);
      e = Scale(e, wallSlowDown);
    }
  }
  zokxVector3 p = Add(g, e);
  if (stage) {
    kxCollisionHitList hits;
    const float c = kxStageSweepSphere(&hits, g, e, radius, 0);
    if (c >= 0.0f) {
      for (const kxCollisionHitPoint& hit : hits.entries) {
        if (!kxCollisionHitList::Holds(hit) || hit.triangle == nullptr || hit.triangle->normal.z <= 0.9f) continue;
        landingRequest = 1;
        p = g;
        kxSkillFloorBounce(&p, &e, hit.triangle->normal, c, friction, restitution);
        break;
      }
    }
  }
  v = Scale(e, 1.0f / timeStep);
  services->SetPosition(p);
  services->OrientToVelocity(flat);
}
