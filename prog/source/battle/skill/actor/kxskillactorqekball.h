#pragma once
// The thrown spinning ball: it flies, slides along walls, bounces on the
// floor, and then rolls on, or stops and twists upright, and finally sends
// its skill object into a return action. Its variant is the `IronType`
// parameter: 1 bounces back off a defender that guarded or was hit, 3 lands
// without gravity and twists upright on command before it returns, 4
// ignores walls; the others fly, slide, bounce and return after landing.
// Fighter code asks it "IsFlying" and "ScanFirstFly" and sends it
// "TwistUp".

#include <cstdint>

#include "battle/skill/actor/kxskillactornone.h"

class kxSkillActorFactory;

class kxSkillActorQekBall : public kxSkillActor {
 public:
  static constexpr int32_t kKindReflect = 1, kKindTwist = 3, kKindNoWall = 4;
  static constexpr int32_t kTwistEffect = 72, kGoldenTwistEffect = 73;

  void Begin(kxSkillActorServices* services) override;
  int32_t Query(const char* name) override;
  void Command(const char* name) override;
  // Guarded and delivered hits (event types 4 and 6).
  void OnEvent(kxSkillActorServices* services, const kxSkillEventEntry& entry) override;
  void Update(kxSkillActorServices* services, float timeStep) override;

  zokxVector3 previousPosition;
  float friction = 0.0f;
  float restitution = 0.0f;
  int32_t rolling = 1;
  int32_t kind = 0;
  int32_t golden = 0;
  int32_t returnActionId = 0;
  float wallSlowDown = 0.1f;
  float minimumSpeed = 0.0f;
  int32_t bounceBack = 0;
  int32_t bounceDegrees = 45;
  int32_t bounced = 0;
  int32_t landingPending = 1;
  int32_t landingRequest = 0;
  int32_t wallPending = 1;
  int32_t wallRequest = 0;
  int32_t twistRequest = 0;
  int32_t delayedReturnPending = 0;
  // Frames.
  float delayedReturnCountdown = 0.0f;
  int32_t returnPending = 0;
  // Frames.
  float returnCountdown = 0.0f;
  int32_t levelOnLanding = 0;
  int32_t frozen = 0;
  int32_t noReturnOnLanding = 0;
  int32_t twistArmed = 0;
  int32_t delayedReturnDone = 0;
  int32_t flying = 1;
  int32_t wallCheck = 1;
  int32_t wallBounced = 0;

 private:
  void StateStep(kxSkillActorServices* services, float rate);
  void MoveStep(kxSkillActorServices* services, float timeStep);
  void Twist(kxSkillActorServices* services, float rate);
  void StartReturnCountdown(kxSkillActorServices* services);
  void SetLandingHitBox(kxSkillActorServices* services);
};

// Registers the creator of type 13.
void kxRegisterQekBallActor(kxSkillActorFactory& factory);
