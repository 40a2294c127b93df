#pragma once
// The ordinary projectiles: they fly from their launch direction under
// gravity, turn toward their target with the homing turns of the actor
// services, bank into their turns and keep pointed along their velocity.
// An arrow that is set to bounce off fighters leaves a fighter's damage
// shape backwards at its reflect angle. The one-homing arrow turns once
// toward its target at begin; the after-homing arrow never updates its
// target and steers late toward a point the owner's moves give it.

#include <cstdint>

#include "battle/skill/actor/kxskillactornone.h"

class kxSkillActorArrow : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  // The ballistic homing step.
  void Update(kxSkillActorServices* services, float timeStep) override;
  // Bounces back off a fighter's damage shape when the action says so.
  void OnContact(kxSkillActorServices* services, kxSkillContact* result, kxCollisionContact* contact) override;

  int32_t reflectOpposite = 0;
  float reflectDegree = 0.0f;
};

class kxSkillActorArrowOneHoming : public kxSkillActorArrow {
 public:
  void Begin(kxSkillActorServices* services) override;
};

class kxSkillActorArrowAfterHoming : public kxSkillActorArrow {
 public:
  // Modes the owner's moves set: not decided, plain flight, stop rising,
  // home on the steering point.
  static constexpr int32_t kModeUndecided = 0, kModePlain = 1, kModeStopRising = 2, kModeSteer = 3;

  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;

  void StartFollowing(const zokxVector3& point, const zokxVector3& direction, float rate, float growth);
  void SetSteeringPoint(const zokxVector3& point) { steeringPoint = point; }
  // Turns `velocity` toward `point` by `rate` keeping its speed; 1 while
  // steering, 0 when the next step lands on the point or nothing can turn.
  static int32_t SteerToPoint(zokxVector3* velocity, const zokxVector3& position, const zokxVector3& point, float rate);

  int32_t following = 0;
  zokxVector3 followingPoint;
  zokxVector3 followingDirection;
  float keptSpeed = 0.0f;
  float followingRate = 0.0f;
  float followingGrowth = 0.0f;
  int32_t mode = kModeUndecided;
};

// The homing turn of the actor's homing kind toward the target point
// (kind 0 the steering, 1 the homing turn, others none); false when it did
// not turn.
bool kxSkillHomeOnTarget(const kxSkillActor& actor, kxSkillActorServices* services);
// The ballistic homing step: move by the velocity, fall, update the target
// point, home on it (the target is dropped when the homing did not turn),
// bank and point along the velocity, with the world's up axis or, with
// `ownUp`, the object's own.
void kxSkillBallisticHomingStep(const kxSkillActor& actor, kxSkillActorServices* services, float timeStep, bool ownUp);

// Registers the arrow kinds' creators (types 1, 10, 12 and 15).
class kxSkillActorFactory;
void kxRegisterArrowActors(kxSkillActorFactory& factory);
