#pragma once
// Movers in contact with the stage, straight up, or not at all: the
// elevator rises at its speed and then flies without homing; the crawler
// runs over the ground at its launch speed, kept at its hit radius above
// it, homing horizontally; the bouncing ball falls, slides along walls and
// bounces off the floor with friction and restitution; the beam stands
// still and stretches its hit shapes along its forward axis.

#include <cstdint>

#include "battle/skill/actor/kxskillactornone.h"

class kxSkillActorFactory;

class kxSkillActorElevator : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;
};

class kxSkillActorCrawler : public kxSkillActor {
 public:
  // Surface flags a ground contact must carry.
  static constexpr uint32_t kGroundFlags = 0x20000002u;

  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;

  // The length of the velocity at begin.
  float speed = 0.0f;
};

// The spin-shot crawler: nothing of its own.
class kxSkillActorTrombaVelkoSpirnS : public kxSkillActorCrawler {};

class kxSkillActorBoundBall : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;

  zokxVector3 previousPosition;
  float friction = 0.0f;
  float restitution = 0.0f;
  // Set when the last step touched the floor.
  int32_t grounded = 0;
  int32_t rolling = 0;
  int32_t noWall = 0;
};

class kxSkillActorLaser : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;

  // Per duel step.
  float growth = 0.0f;
  // The current stretch factor.
  float length = 0.0f;
  float maxLength = 0.0f;
  // The object's values at begin.
  zokxVector3 baseBoxHalfExtents;
  zokxVector3 baseWorldHitVector;
  zokxVector3 baseSkillHitVector;
};

// Registers the creators of types 2, 3, 5, 6 and 14.
void kxRegisterGroundActors(kxSkillActorFactory& factory);
