#include "battle/skill/actor/kxskillactorreturn.h"

#include <algorithm>
#include <cmath>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/actor/kxskillactorarrow.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/actor/kxskillactormotion.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactioncontrol.h"
#include "battle/skill/kxskillactorservices.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

using kxSkillMotion::Add;
using kxSkillMotion::kLengthThreshold;
using kxSkillMotion::Scale;
using kxSkillMotion::Sub;

namespace {

constexpr float kVanishDistance = 50.0f;
constexpr int32_t kParamAmplitudeX = 0, kParamFrequencyX = 6, kParamReturnHeight = 30, kParamReturnFrameCount = 31,
                  kParamTimeToStraight = 39, kParamEaseType = 44, kParamEaseCountOver = 45, kParamEaseAddRate = 46;
constexpr uint32_t kReflectedStopsHitsSkill = 0xAB88870Cu;
constexpr uint32_t kMirroredFrequencySkills[] = {0x8E778FB5u, 0x99B2E4DEu, 0x9D73F969u};
constexpr uint32_t kTrailSkill = 0x7FBA48C1u;

kxSkillActor* CreateReturn() { return kxNew<kxSkillActorReturn>(); }
kxSkillActor* CreateReturnBezier() { return kxNew<kxSkillActorReturnBezier>(); }
kxSkillActor* CreateReturnInterpDirc() { return kxNew<kxSkillActorReturnInterpDirc>(); }
kxSkillActor* CreateSinCurve() { return kxNew<kxSkillActorSinCurve>(); }

// Aims the object at its owner's "spine1" coordinate.
void TargetOwnerSpine(kxGameObjectSkill* skill) {
  const kxCharacterBase* owner = skill->GetOwner();
  skill->targetId = owner != nullptr ? static_cast<int32_t>(owner->GetObjectId()) : -1;
  skill->targetCoordName = "spine1";
}

// The owner's "spine1" position; the origin without owner or coordinate.
zokxVector3 OwnerSpine(const kxGameObjectSkill* skill) {
  zokxVector3 p;
  if (const kxCharacterBase* owner = skill->GetOwner()) {
    if (!owner->GetCoordPosition(&p, "spine1")) p = zokxVector3();
  }
  return p;
}

// A whole number of frames of the current frame rate for a count of 30 per
// second frames.
float FramesOfRate(float count30) { return kxSkillFrameRate() * std::trunc(count30) * 0.033333335f; }

}  // namespace

void kxRegisterReturnActors(kxSkillActorFactory& factory) {
  factory.Register(4, &CreateSinCurve);
  factory.Register(7, &CreateReturn);
  factory.Register(8, &CreateReturnBezier);
  factory.Register(9, &CreateReturnInterpDirc);
}

// ---- Return.

void kxSkillActorReturn::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  skill->velocity = Scale(skill->velocity, -1.0f);
  TargetOwnerSpine(skill);
}

void kxSkillActorReturn::Update(kxSkillActorServices* services, float timeStep) {
  kxSkillBallisticHomingStep(*this, services, timeStep, true);
}

// ---- Bézier return.

void kxSkillActorReturnBezier::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  TargetOwnerSpine(skill);
  control1 = control2 = zokxVector3();
  elapsed = 0.0f;
  returnHeight = services->GetActorParam(kParamReturnHeight);
  duration = static_cast<int32_t>(FramesOfRate(services->GetActorParam(kParamReturnFrameCount)));
  const zokxVector3 target = OwnerSpine(skill);
  start = skill->GetPositionRef();
  kxCharacterBase* owner = skill->GetOwner();
  if (owner == nullptr) return;
  // The control points come from the owner's generator in this order.
  const float d = owner->RandUnit() * 50.0f;
  const float theta = owner->RandUnit() * 6.2831855f;
  control1 = Add(start, zokxVector3(std::cos(theta) * d, std::sin(theta) * d, 0.0f));
  control1.z += owner->RandSigned(50.0f) + returnHeight;
  control2 = zokxVector3((target.x + start.x) * 0.5f, (target.y + start.y) * 0.5f, target.z + owner->RandSigned(50.0f));
}

void kxSkillActorReturnBezier::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  elapsed += timeStep;
  const zokxVector3 target = OwnerSpine(skill);
  if (Sub(target, skill->GetPositionRef()).Length() < kVanishDistance) {
    services->Vanish();
    return;
  }
  if (duration == 0) duration = std::max(static_cast<int32_t>(kxSkillFrameRate() / 30.0f), 1);
  // Not clamped: past the end the curve is extrapolated beyond the owner.
  const float u = elapsed / static_cast<float>(duration);
  const float v = 1.0f - u;
  const zokxVector3 p = Add(Add(Scale(start, v * v * v), Scale(control1, 3.0f * v * v * u)),
                            Add(Scale(control2, 3.0f * v * u * u), Scale(target, u * u * u)));
  services->SetPosition(p);
  services->OrientAlongVelocity(IsFlatOrientation(services));
  if (skill->reflected != 0 && skill->GetSkillIdHash() == kReflectedStopsHitsSkill) services->StopAllHits();
}

// ---- Interpolated-direction return.

float kxSkillActorReturnInterpDirc::Ease(int32_t type, float x) {
  if (type == 1) {
    const float r = 2.0f - 2.0f * x;
    return x < 0.5f ? 4.0f * x * x * x : 1.0f - r * r * r * 0.5f;
  }
  if (type == 2) {
    const float r = 2.0f - 2.0f * x;
    return x < 0.5f ? 16.0f * x * x * x * x * x : 1.0f - r * r * r * r * r * 0.5f;
  }
  return x;
}

void kxSkillActorReturnInterpDirc::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  TargetOwnerSpine(skill);
  elapsed = 0.0f;
  const float perFrame = 30.0f / kxSkillFrameRate();
  count = services->GetActorParam(kParamEaseCountOver) / perFrame;
  // No count: one duel step.
  if (std::fabs(count) <= kLengthThreshold) count = std::trunc(kxSkillFrameRate() / 30.0f);
  addRate = services->GetActorParam(kParamEaseAddRate) / perFrame;
  initialDirection = kxSkillMotion::UnitOrSelf(skill->velocity);
  easeType = kxSkillToInt(services->GetActorParam(kParamEaseType));
}

void kxSkillActorReturnInterpDirc::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  elapsed += elapsed > count * 0.5f ? addRate : timeStep;
  const zokxVector3 d = Sub(OwnerSpine(skill), skill->GetPositionRef());
  if (d.Length() < kVanishDistance) {
    services->Vanish();
    return;
  }
  const float s = services->GetActorParam(kSkillParamVelocity) * GetSpeedFactor() * timeStep;
  const float u = count != 0.0f ? std::clamp(elapsed / count, 0.0f, 1.0f) : 1.0f;
  const zokxVector3 dn = d.Length() > kLengthThreshold ? kxSkillMotion::UnitOrSelf(d) : d;
  const float c = std::clamp(zokxVector3::Dot(dn, initialDirection), -1.0f, 1.0f);
  float alpha = kxSkillMotion::QuantisedRadians(std::acos(c));
  if (skill->mirror == 0) alpha = -alpha;
  const float w = 1.0f - Ease(easeType, u);
  zokxMatrix44 rz;
  zokxMatrix44::RotationZ(rz, w * alpha);
  zokxVector3 turned;
  zokxMatrix44::TransformVector(rz, turned, dn);
  const zokxVector3 step = Scale(turned, s * timeStep);
  services->SetPosition(Add(skill->GetPositionRef(), step));
  skill->velocity = step;
  services->OrientAlongVelocity(IsFlatOrientation(services));
}

// ---- Sine curve.

kxSkillActorSinCurve::kxSkillActorSinCurve() {
  // The curve stands still while its continuous hits run.
  stopWhileHitting = 1;
}

void kxSkillActorSinCurve::Begin(kxSkillActorServices* services) {
  kxSkillActor::Begin(services);
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  const uint32_t hash = skill->GetSkillIdHash();
  carrier = skill->GetPositionRef();
  amplitude = zokxVector3(services->GetActorParam(kParamAmplitudeX), services->GetActorParam(kParamAmplitudeX + 1),
                          services->GetActorParam(kParamAmplitudeX + 2));
  frequency = zokxVector3(services->GetActorParam(kParamFrequencyX), services->GetActorParam(kParamFrequencyX + 1),
                          services->GetActorParam(kParamFrequencyX + 2));
  if (skill->mirror != 0 && std::find(std::begin(kMirroredFrequencySkills), std::end(kMirroredFrequencySkills), hash) !=
                                std::end(kMirroredFrequencySkills))
    frequency.x = -frequency.x;
  previousPosition = carrier;
  straightTime = static_cast<uint64_t>(std::max(FramesOfRate(services->GetActorParam(kParamTimeToStraight)), 0.0f));
  lastOffset = offsetStep = offset = zokxVector3();
  ApplyInitialDirection(services);
  launchOrientation = skill->orientation;
  trailMode = hash == kTrailSkill ? 1 : 0;
  if (trailMode != 0) {
    trailForward = launchOrientation.GetAxisY();
    if (trailForward.LengthSquared() > 0.0f)
      trailForward.Normalize();
    else
      trailForward = zokxVector3(-1.0f, 0.0f, 0.0f);
  }
  // The delay is kept in a byte, then limited to the trail.
  trailDelay = static_cast<uint8_t>(static_cast<int32_t>(services->GetGeneralValue("delay")));
  trailDelay = std::clamp<uint8_t>(trailDelay, 1, kTrailLength - 1);
  interval = services->GetGeneralValue("interval");
  if (const kxPlayer* enemy = skill->GetEnemyPlayer()) {
    zokxVector3 aim = enemy->GetPositionRef();
    aim.z += enemy->GetBodyHeight() * 0.5f;
    for (zokxVector3& t : trail) t = aim;
  }
}

void kxSkillActorSinCurve::Update(kxSkillActorServices* services, float timeStep) {
  if (services == nullptr || IsStoppedByHits()) return;
  if (trailMode != 0) {
    TrailStep(services, timeStep);
    return;
  }
  kxGameObjectSkill* skill = services->GetSkill();
  const float rate = kxSkillFrameRate();
  float a = services->GetFrameCounter().position;
  if (kxGame::IsDrawRate60()) a = std::max(a - 1.0f, 0.0f);
  const bool odd = kxGame::IsOddDuelFrame();
  if (kxGame::IsEvenDuelFrame()) previousPosition = skill->GetPositionRef();
  const zokxVector3 c = Add(carrier, Scale(skill->velocity, timeStep));
  if (odd) carrier = c;
  services->SetPosition(c);
  skill->velocity = Add(skill->velocity, Scale(acceleration, timeStep));
  if (targetUpdateOff == 0) services->UpdateTargetPoint(targetKind, targetOffset);
  if (!kxSkillHomeOnTarget(*this, services)) skill->targetId = -1;
  zokxVector3 used;
  if (straightTime != 0 && a >= static_cast<float>(straightTime)) {
    // Straight: the wobble drifts on by its last step.
    if (odd) offset = Add(offset, offsetStep);
    used = odd ? offset : Add(offset, offsetStep);
  } else {
    auto wave = [&](float f) { return std::sin(kxSkillMotion::QuantisedDegreesToRadians(f * 360.0f * a / rate)); };
    used = Add(Add(Scale(launchOrientation.GetAxisX(), amplitude.x * wave(frequency.x)),
                   Scale(launchOrientation.GetAxisY(), amplitude.y * wave(frequency.y))),
               Scale(launchOrientation.GetAxisZ(), amplitude.z * wave(frequency.z)));
    if (odd) {
      offset = used;
      offsetStep = Sub(offset, lastOffset);
      lastOffset = offset;
    }
  }
  services->SetPosition(Add(c, used));
  const zokxVector3 h = Add(Sub(skill->GetPositionRef(), previousPosition), skill->velocity);
  services->Bank(h);
  if (skill->velocity.LengthSquared() > 0.0f) services->OrientToDirection(h);
}

void kxSkillActorSinCurve::TrailStep(kxSkillActorServices* services, float timeStep) {
  kxGameObjectSkill* skill = services->GetSkill();
  const kxPlayer* enemy = skill->GetEnemyPlayer();
  if (enemy == nullptr) return;
  const zokxVector3 d = Sub(trail[trailDelay], skill->GetPositionRef());
  zokxVector3 aim = enemy->GetPositionRef();
  aim.z += enemy->GetBodyHeight() * 0.5f;
  for (int32_t i = trailDelay; i > 0; --i) trail[i] = trail[i - 1];
  trail[0] = aim;
  if (trailForward.x * trailForward.x + trailForward.y * trailForward.y <= kLengthThreshold ||
      d.LengthSquared() <= kLengthThreshold)
    return;
  const zokxMatrix44& m = skill->orientation;
  zokxVector3 l(m.m[0][0] * d.x + m.m[1][0] * d.y + m.m[2][0] * d.z,
                m.m[0][1] * d.x + m.m[1][1] * d.y + m.m[2][1] * d.z,
                m.m[0][2] * d.x + m.m[1][2] * d.y + m.m[2][2] * d.z);
  if (l.LengthSquared() <= kLengthThreshold) return;
  l.Normalize();
  const float w = kxSkillMotion::QuantisedRadians(std::atan2(l.z, -l.y));
  const float limit = std::fabs(verticalHomingStrength);
  const float pitch = std::fabs(w) < 0.03f ? 0.0f : std::clamp(w, -limit, limit);
  zokxMatrix44 rx;
  zokxMatrix44::RotationX(rx, -pitch * timeStep);
  zokxMatrix44::Multiply(skill->orientation, skill->orientation, rx);
}
