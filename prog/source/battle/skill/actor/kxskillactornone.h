#pragma once
// The movement behaviour of one action of a skill object (a skill actor):
// the steps every kind shares — the launch at begin (spread, pitch, speed,
// gravity, homing settings), the time step of every update, the ground
// lettering, the initial aiming and the continuous hits on one defender.
// Type 0 uses this class itself: it begins like every actor and then never
// moves the object. Every operation receives the object's actor services.

#include <cstdint>

#include "math/zokxvector.h"

class kxSkillActorServices;
struct kxSkillEventEntry;
struct kxCollisionContact;
struct kxSkillContact;
class kxDamageInfo;
struct kxSkillDamageEntry;

// Positions of the actor parameters in an action's parameter table.
enum kxSkillActorParam : int32_t {
  kSkillParamBankRollMax = 3,
  kSkillParamBankSpring = 4,
  kSkillParamBankStrong = 5,
  kSkillParamGravity = 10,
  kSkillParamInductivity = 11,
  kSkillParamInductivityZ = 12,
  kSkillParamInductiveType = 13,
  kSkillParamHomingType = 14,
  kSkillParamInductiveOffsetX = 15,
  kSkillParamInductiveOffsetY = 16,
  kSkillParamInductiveOffsetZ = 17,
  kSkillParamRandomDirection = 18,
  kSkillParamRotPitch = 19,
  kSkillParamRotYaw = 21,
  kSkillParamRotRoll = 23,
  kSkillParamRandomRoll = 24,
  kSkillParamViewingAngle = 26,
  kSkillParamVelocity = 27,
  kSkillParamVelocityRandomize = 28,
  kSkillParamRotateX = 29,
  kSkillParamContHitNum = 32,
  kSkillParamContHitDur = 33,
  kSkillParamAdjustInnerValue = 43,
};

// The engine's frame rate (30 without one).
float kxSkillFrameRate();

class kxSkillActor {
 public:
  // Standard gravity in cm/s^2 over the 900 squared duel steps of a second.
  static constexpr float kGravityPerStep = 980.665f * 0.0011111111f;

  kxSkillActor() = default;
  virtual ~kxSkillActor() = default;
  kxSkillActor(const kxSkillActor&) = delete;
  kxSkillActor& operator=(const kxSkillActor&) = delete;

  virtual void Begin(kxSkillActorServices* services);
  virtual void End(kxSkillActorServices* /*services*/) {}
  virtual void PreCtrl(kxSkillActorServices* /*services*/, int32_t /*actionId*/) {}
  virtual void PostCtrl(kxSkillActorServices* /*services*/) {}
  virtual int32_t Query(const char* /*name*/) { return 0; }
  // Continuous hits (odd duel frames).
  virtual void CtrlAfterCollision(kxSkillActorServices* services);
  virtual void Command(const char* /*name*/) {}
  virtual void Unused1() {}
  virtual void Unused2() {}
  virtual void OnBuildDamage(kxDamageInfo* /*hit*/, kxSkillActorServices* /*services*/) {}
  virtual void OnHitResult(kxSkillActorServices* /*services*/, const kxDamageInfo& /*hit*/, int32_t /*defenderId*/,
                           const zokxVector3& /*position*/) {}
  virtual void OnEvent(kxSkillActorServices* /*services*/, const kxSkillEventEntry& /*entry*/) {}
  // With the last-hit entry flag: the hits use damage entry 1 from now on.
  virtual void OnLastContinuousHit(kxSkillActorServices* services);
  virtual void Update(kxSkillActorServices* /*services*/, float /*timeStep*/) {}
  virtual void OnContact(kxSkillActorServices* /*services*/, kxSkillContact* /*result*/,
                         kxCollisionContact* /*contact*/) {}
  virtual void Unused3() {}
  virtual void OnListedContact(kxSkillActorServices* /*services*/, kxSkillContact* /*result*/,
                               kxCollisionContact* /*contact*/) {}
  // Moves the object to where the shapes met and orients it.
  virtual void OnSkillContact(kxSkillActorServices* services, kxSkillContact* result, kxCollisionContact* contact);

  // The update step: the time step, the movement and the ground lettering.
  void Tick(kxSkillActorServices* services);
  // Starts a continuous-hit series on a qualifying result (once per actor),
  // then OnHitResult.
  void OnDamageResult(kxSkillActorServices* services, const kxDamageInfo& hit, int32_t targetId,
                      const zokxVector3& position);
  void ApplyInitialDirection(kxSkillActorServices* services);
  float GetSpeedFactor() const { return IsStoppedByHits() ? stopFactor : 1.0f; }
  bool IsStoppedByHits() const { return stopWhileHitting != 0 && contHitsActive != 0; }
  bool IsFlatOrientation(kxSkillActorServices* services) const;
  void GetDamageEntry(kxSkillActorServices* services, kxSkillDamageEntry* out) const;
  bool HasDamageEntry(kxSkillActorServices* services) const;

  zokxVector3 acceleration;
  float homingStrength = 0.0f;
  float verticalHomingStrength = 0.0f;
  int32_t targetKind = 0;
  int32_t homingKind = 0;
  int32_t targetUpdateOff = 0;
  zokxVector3 targetOffset;
  zokxVector3 steeringPoint;
  float viewAngle = 0.0f;
  int32_t contHitsActive = 0;
  float contHitCountdown = 0.0f;
  int32_t contHitsLeft = 0;
  int32_t contHitCount = 0;
  float contHitInterval = 0.0f;
  int32_t checkEachHit = 0;
  int32_t suppressContacts = 0;
  int32_t contHitsStarted = 0;
  int32_t contHitsFinished = 0;
  int32_t stopWhileHitting = 0;
  float stopFactor = 0.0f;
  int32_t result12 = 0;
  int32_t carriedValue = 0;
  int32_t lastHitEntry = 0;
  int32_t positionWritesAllowed = 1;
  int32_t contHitTargetId = -1;
  zokxVector3 contHitPosition;
  float letteringCountdown = 0.0f;
  // The series' second counter (kept for the kinds that read it).
  float contHitSecondCounter = 0.0f;

 private:
  void GroundLettering(kxSkillActorServices* services, float step);
};
