#include "battle/skill/actor/kxskillactornone.h"

#include <cmath>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactioncontrol.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskilldefinition.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"
#include "zokxsystem.h"

namespace {

constexpr float kDegToRad = 3.14159265358979323846f * (1.0f / 180.0f);
constexpr float kLengthThreshold = 1.1920929e-7f;
// The lettering is only left on surfaces with this attribute.
constexpr uint32_t kLetteringSurface = 0x20000000u;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

bool IsSeriesResult(int32_t result) { return result == 1 || result == 2 || result == 3 || result == 6 || result == 12; }

}  // namespace

float kxSkillFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? static_cast<float>(rate) : 30.0f;
}

void kxSkillActor::Begin(kxSkillActorServices* services) {
  if (services == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  kxCharacterBase* owner = skill->GetOwner();
  // 1. A random spread of the launch direction, drawn from the owner's
  // generator and applied in the object's own frame.
  const float spread = services->GetActorParam(kSkillParamRandomDirection);
  if (owner != nullptr) {
    const float a = owner->RandSigned(spread);
    const float b = owner->RandSigned(spread);
    const float c = owner->RandSigned(spread);
    zokxMatrix44 r;
    zokxMatrix44::RotationZYX(r, c * kDegToRad, b * kDegToRad, a * kDegToRad);
    zokxMatrix44::Multiply(skill->orientation, skill->orientation, r);
  }
  // 2. The launch pitch about the object's own X axis.
  zokxMatrix44 rx;
  zokxMatrix44::RotationX(rx, services->GetActorParam(kSkillParamRotateX) * 0.017453292f);
  zokxMatrix44::Multiply(skill->orientation, skill->orientation, rx);
  // 3-4. Speed along -Y; a reflected object keeps its velocity.
  float speed = services->GetActorParam(kSkillParamVelocity);
  if (owner != nullptr) speed += owner->RandSigned(services->GetActorParam(kSkillParamVelocityRandomize));
  const zokxVector3 y = skill->orientation.GetAxisY();
  const zokxVector3 direction(-y.x, -y.y, -y.z);
  if (direction.LengthSquared() > 0.0f && skill->reflected == 0) {
    zokxVector3 n = direction;
    n.Normalize();
    const kxPlayer* launcher = dynamic_cast<const kxPlayer*>(owner);
    skill->velocity = launcher != nullptr ? launcher->GetSkillVelocity(n, speed, *skill) : Scale(n, speed);
  }
  if (speed == 0.0f) skill->velocity = zokxVector3();
  // 5. Gravity in multiples of g.
  acceleration = zokxVector3(0.0f, 0.0f, -services->GetActorParam(kSkillParamGravity) * 980.665f * 0.0011111111f);
  // 6. Roll spread.
  services->AddRandomRoll(services->GetActorParam(kSkillParamRandomRoll));
  // 7. Homing settings.
  homingStrength = services->GetActorParam(kSkillParamInductivity);
  verticalHomingStrength = services->GetActorParam(kSkillParamInductivityZ);
  viewAngle = services->GetActorParam(kSkillParamViewingAngle);
  targetKind = kxSkillToInt(services->GetActorParam(kSkillParamInductiveType));
  homingKind = kxSkillToInt(services->GetActorParam(kSkillParamHomingType));
  targetOffset = zokxVector3(services->GetActorParam(kSkillParamInductiveOffsetX),
                             services->GetActorParam(kSkillParamInductiveOffsetY),
                             services->GetActorParam(kSkillParamInductiveOffsetZ));
  const kxSkillActionDef* action = services->GetActionDef();
  targetUpdateOff = action != nullptr ? action->inductiveNoUpdate : 0;
  lastHitEntry = action != nullptr ? action->useSecondCharacterLast : 0;
  // 8. Continuous hits, idle.
  contHitsActive = 0;
  contHitCountdown = 0.0f;
  contHitSecondCounter = 0.0f;
  contHitCount = kxSkillToInt(services->GetActorParam(kSkillParamContHitNum));
  contHitsLeft = contHitCount;
  contHitInterval = static_cast<float>(kxSkillToInt(services->GetActorParam(kSkillParamContHitDur)));
  contHitsStarted = 0;
  contHitsFinished = 0;
  contHitTargetId = -1;
  contHitPosition = zokxVector3();
  result12 = 0;
  checkEachHit = action != nullptr ? action->eachDamageCheckHit : 0;
  suppressContacts = 0;
  carriedValue = 0;
  // 9. The first target point.
  services->UpdateTargetPoint(targetKind, targetOffset);
}

void kxSkillActor::Tick(kxSkillActorServices* services) {
  if (services == nullptr) return;
  const float rate = services->GetSpeedRate();
  const float step = rate * 30.0f / kxSkillFrameRate();
  // At 60 frames per second the even frame moves half a step from the saved
  // state and the odd frame, after the restore, the whole step.
  const float timeStep = kxGame::IsEvenDuelFrame() ? step : (kxGame::IsOddDuelFrame() ? rate : step);
  Update(services, timeStep);
  GroundLettering(services, step);
}

void kxSkillActor::GroundLettering(kxSkillActorServices* services, float step) {
  const kxSkillActionDef* action = services->GetActionDef();
  if (action == nullptr || action->groundEffectCount == 0 || action->groundEffects.empty()) return;
  kxCharacterBase* owner = services->GetSkill()->GetOwner();
  if (owner == nullptr) return;
  const kxSkillGroundEffect& ground = action->groundEffects[0];
  letteringCountdown -= step;
  if (letteringCountdown > 0.0f) return;
  kxSkillSweepSphere probe;
  probe.start = services->GetSkill()->GetPositionRef();
  probe.move = zokxVector3(0.0f, 0.0f, -static_cast<float>(ground.trace));
  probe.radius = 10.0f;
  zokxVector3 move;
  kxSkillSweepHit hit;
  if (!services->SweepSphere(&move, &hit, probe, 1) || (hit.attributes[0] & kLetteringSurface) == 0) return;
  // Scale, screen offset x and screen offset y of the lettering, drawn in
  // this order from the owner's generator. The lettering is only shown, but
  // the draws move the owner's generator and so belong to the simulation.
  const float letteringScale = (ground.groundGionDefaultScale != 0 ? 1.0f : 0.2f) + owner->RandSigned(0.05f);
  const float a = owner->RandSigned(30.0f);
  const float offsetX = a >= 0.0f ? a + 20.0f : a - 20.0f;
  const float offsetY = -(std::fabs(owner->RandSigned(30.0f)) + 20.0f);
  (void)letteringScale, (void)offsetX, (void)offsetY;
  if (kxPlayer* player = kxGame::GetDuelPlayer(services->GetSkill()->side))
    player->GetEffects()->PlayAt(ground.effId, nullptr, services->GetSkill()->GetPositionRef(), 0, -1);
  // A non-positive spread adds nothing (a remainder by 0 or less is
  // meaningless).
  const int32_t extra =
      ground.durRand > 0 ? static_cast<int32_t>(owner->Rand() % static_cast<uint32_t>(ground.durRand)) : 0;
  letteringCountdown = static_cast<float>(ground.dur + extra);
}

void kxSkillActor::ApplyInitialDirection(kxSkillActorServices* services) {
  if (services == nullptr) return;
  const kxSkillActionDef* action = services->GetActionDef();
  if (action == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  zokxVector3 direction;
  if (action->directEnemy != 0) {
    if (kxPlayer* enemy = kxGame::GetDuelPlayer(skill->side ^ 1)) {
      zokxVector3 target = enemy->GetPositionRef();
      if (action->targetCoordName.IsEmpty() || !enemy->GetCoordPosition(&target, action->targetCoordName.text))
        target = enemy->GetPositionRef();
      direction = Sub(target, skill->GetPositionRef());
      if (action->directEnemyWithoutZ != 0) direction.z = 0.0f;
      if (direction.LengthSquared() > 0.0f) direction.Normalize();
      skill->velocity = Scale(direction, skill->velocity.Length());
    }
  } else if (action->directOwnerFront != 0) {
    if (kxCharacterBase* owner = skill->GetOwner()) {
      direction = owner->GetFacingShown();
      direction.z = 0.0f;
      if (direction.LengthSquared() > 0.0f) {
        zokxVector3 n = direction;
        n.Normalize();
        skill->velocity = Scale(n, skill->velocity.Length());
      } else {
        skill->velocity = zokxVector3();
      }
    }
  }
  if (direction.LengthSquared() == 0.0f) return;
  zokxVector3 y = Scale(direction, -1.0f);
  if (action->calcRotWithoutVertical != 0) y.z = 0.0f;
  if (y.LengthSquared() <= kLengthThreshold) return;
  y.Normalize();
  zokxVector3 x;
  zokxVector3::Cross(y, x, zokxVector3(0.0f, 0.0f, 1.0f));
  if (x.LengthSquared() <= kLengthThreshold) return;
  x.Normalize();
  zokxVector3 z;
  zokxVector3::Cross(x, z, y);
  skill->orientation = zokxMatrix44::FromColumns(x, y, z, zokxVector3());
}

void kxSkillActor::OnDamageResult(kxSkillActorServices* services, const kxDamageInfo& hit, int32_t targetId,
                                  const zokxVector3& position) {
  if (IsSeriesResult(hit.hitResult) && contHitsStarted == 0) {
    contHitCountdown = contHitInterval;
    contHitSecondCounter = 0.0f;
    contHitsLeft = contHitCount - 1;
    contHitsActive = 1;
    contHitTargetId = targetId;
    contHitPosition = position;
    result12 = hit.hitResult == 12 ? 1 : 0;
    contHitsStarted = 1;
  }
  OnHitResult(services, hit, targetId, position);
}

void kxSkillActor::CtrlAfterCollision(kxSkillActorServices* services) {
  if (services == nullptr || contHitsActive == 0) return;
  const float rate = services->GetSpeedRate();
  if (checkEachHit != 0)
    suppressContacts = 1;
  else
    services->StopCharacterHit();
  if (contHitsLeft <= 0) {
    contHitsActive = 0;
    contHitsFinished = 1;
    return;
  }
  if (contHitCountdown <= 0.0f && !(checkEachHit != 0 && !services->GetSkill()->HasHitCharacter(contHitTargetId))) {
    contHitsLeft -= 1;
    contHitCountdown = contHitInterval;
    if (contHitsLeft <= 0) OnLastContinuousHit(services);
    kxCharacterBase* defender = nullptr;
    if (kxCharacterManager* characters = kxGame::Get().owned.characterManager)
      defender = dynamic_cast<kxPlayer*>(characters->Find(static_cast<uint32_t>(contHitTargetId)));
    services->AttackCharacter(defender, contHitPosition, result12);
  }
  if (contHitsLeft <= 0) {
    contHitsFinished = 1;
    if (checkEachHit != 0) {
      suppressContacts = 0;
      services->StopCharacterHit();
    }
  }
  contHitCountdown -= rate;
}

void kxSkillActor::OnLastContinuousHit(kxSkillActorServices* /*services*/) {
  if (lastHitEntry != 0) carriedValue = 1;
}

void kxSkillActor::OnSkillContact(kxSkillActorServices* services, kxSkillContact* /*result*/,
                                  kxCollisionContact* contact) {
  if (services == nullptr || contact == nullptr) return;
  kxGameObjectSkill* skill = services->GetSkill();
  services->SetPosition(Add(skill->GetPositionRef(), Scale(skill->velocity, contact->value)));
  services->OrientAlongVelocity(IsFlatOrientation(services));
}

bool kxSkillActor::IsFlatOrientation(kxSkillActorServices* services) const {
  const kxSkillActionDef* action = services != nullptr ? services->GetActionDef() : nullptr;
  return action != nullptr && action->calcRotWithoutVertical != 0;
}

void kxSkillActor::GetDamageEntry(kxSkillActorServices* services, kxSkillDamageEntry* out) const {
  if (services != nullptr && out != nullptr) *out = services->GetDamageEntry(carriedValue);
}

bool kxSkillActor::HasDamageEntry(kxSkillActorServices* services) const {
  if (services == nullptr) return false;
  return services->GetDamageEntry(carriedValue).damageParamIndex != -1;
}
