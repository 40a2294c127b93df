#pragma once
// Paths that are not a plain ballistic flight. Three bring the object back
// to its owner's "spine1" coordinate: the return reverses its velocity and
// homes on it, the Bézier return runs a cubic curve with random control
// points, the interpolated-direction return flies at it with its heading
// swung aside by an angle that eases away. The Bézier and interpolated
// returns vanish within 50 units of the coordinate. The sine curve adds a
// sine wobble along its launch axes to a homing carrier point; one skill
// pitches toward the enemy's delayed trail instead.

#include <cstdint>

#include "battle/skill/actor/kxskillactornone.h"
#include "math/zokxmatrix.h"

class kxSkillActorFactory;

class kxSkillActorReturn : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;
};

class kxSkillActorReturnBezier : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;

  float elapsed = 0.0f;
  zokxVector3 start;
  zokxVector3 control1;
  zokxVector3 control2;
  // In frames of the current frame rate.
  int32_t duration = 0;
  float returnHeight = 0.0f;
};

class kxSkillActorReturnInterpDirc : public kxSkillActor {
 public:
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;
  // The ease of `type` at x: 1 cubic, 2 quintic in and out, others linear.
  static float Ease(int32_t type, float x);

  float elapsed = 0.0f;
  float addRate = 0.0f;
  // In frames of the current frame rate.
  float count = 0.0f;
  zokxVector3 initialDirection;
  int32_t easeType = 0;
};

class kxSkillActorSinCurve : public kxSkillActor {
 public:
  static constexpr int32_t kTrailLength = 30;

  kxSkillActorSinCurve();
  void Begin(kxSkillActorServices* services) override;
  void Update(kxSkillActorServices* services, float timeStep) override;

  zokxVector3 carrier;
  zokxVector3 amplitude;
  // Cycles per second.
  zokxVector3 frequency;
  zokxVector3 previousPosition;
  zokxMatrix44 launchOrientation;
  // Frames of the current frame rate after which the wobble stops changing
  // (0: never).
  uint64_t straightTime = 0;
  zokxVector3 lastOffset;
  zokxVector3 offsetStep;
  zokxVector3 offset;
  int32_t trailMode = 0;
  // The enemy's recent aim points, newest first.
  zokxVector3 trail[kTrailLength];
  zokxVector3 trailForward;
  // The trail entry aimed at, 1..29.
  uint8_t trailDelay = 1;
  float interval = 1000.0f;

 private:
  void TrailStep(kxSkillActorServices* services, float timeStep);
};

// Registers the creators of types 4, 7, 8 and 9.
void kxRegisterReturnActors(kxSkillActorFactory& factory);
