#pragma once
// What a skill actor reads and steers of its skill object: definition
// values, the frame factor, steering of the velocity toward a target point,
// orientation along a direction, banking, sweeps against the stage, the
// target point itself and a few requests on the object. An actor never
// touches the skill object directly.

#include <cstdint>

#include "battle/skill/kxskilldefinition.h"
#include "math/kxcollisiongeometry.h"
#include "math/zokxvector.h"

class kxCharacterBase;
class zokxChunkAnm;
class kxGameObjectSkill;
class kxSkillDefinition;
class kxSkillActionDef;
struct kxSkillActionTimer;

// A sphere moved through the stage: move vector, start point, radius.
struct kxSkillSweepSphere {
  zokxVector3 move;
  zokxVector3 start;
  float radius = 0.0f;
};

// The first contact of a sweep: point, surface normal and attribute words.
struct kxSkillSweepHit {
  zokxVector3 point;
  zokxVector3 normal;
  uint32_t attributes[2] = {0, 0};
};

class kxSkillActorServices {
 public:
  // Vectors at or below this squared length count as zero.
  static constexpr float kLengthThreshold = 1.1920929e-7f;
  static constexpr float kBankDeadZone = 0.000244140625f;
  static constexpr double kUnitsPerRadian = 10430.37806021874;
  static constexpr float kDegreesPerUnit = 0.0054931640625f;
  static constexpr float kRadiansPerUnit = 9.58738e-5f;
  static constexpr float kRateScale = 0.10471976f;
  static constexpr float kProbeDepth = 1000.0f;
  static constexpr int32_t kSweepPasses = 8;

  explicit kxSkillActorServices(kxGameObjectSkill* skill) : skill_(skill) {}
  virtual ~kxSkillActorServices() = default;
  kxSkillActorServices(const kxSkillActorServices&) = delete;
  kxSkillActorServices& operator=(const kxSkillActorServices&) = delete;

  kxGameObjectSkill* GetSkill() const { return skill_; }

  const kxSkillActionDef* GetActionDef() const;
  float GetActorParam(int32_t index) const;
  kxSkillActionTimer& GetFrameCounter() const;
  float GetGeneralValue(const char* name) const;
  const kxSkillDefinition* GetDefinition() const;
  // The current action's damage entry of that Index; the default entry
  // (damage id -1) when there is none.
  kxSkillDamageEntry GetDamageEntry(int32_t index) const;
  float GetSpeedRate() const;
  // Only while the current actor allows position writes.
  void SetPosition(const zokxVector3& position);
  void RequestAction(int32_t id);
  // Makes the skill hit the character at the position with its current
  // damage; nothing for a null character.
  virtual void AttackCharacter(kxCharacterBase* character, const zokxVector3& position, int32_t flag);
  void NotifyReturned();
  void StopAllHits();
  void StopCharacterHit();
  // Plays the chunk on the skill's model with mode 1 (the model is made on
  // first use), then the pattern: the stage's with the action's
  // stage-texture flag, else the skill's own.
  void PlayModelAnimation(zokxChunkAnm* anm);
  void Vanish();
  void SetAngles(float pitch, float yaw, float roll);
  // roll += a draw in [-range, range) of the owner's generator (none
  // without owner); the new roll.
  float AddRandomRoll(float range);
  void SetBoxHit(const zokxVector3& halfExtents, const zokxVector3& offset);

  // Steering toward the target point; false when it is out of view or a
  // vector is zero.
  bool HomingTurn(float viewAngle, float yawRate, float pitchRate);
  bool Steer(float viewAngle, float rateX, float rateY, float rateZ);
  bool Steer(float viewAngle, float rate) { return Steer(viewAngle, rate, rate, 0.0f); }
  void Bank(const zokxVector3& turnVector);
  void OrientToVelocity(bool horizontal);
  void OrientToDirection(const zokxVector3& direction);
  void OrientAlongVelocity(bool horizontal);
  bool UpdateTargetPoint(int32_t kind, const zokxVector3& offset);
  bool SweepSphere(zokxVector3* outMove, kxSkillSweepHit* outHit, const kxSkillSweepSphere& sphere, int32_t filter);
  bool ProbeGround(kxCollisionHitList* outHits);

  // The frame factor of the steering steps: the owner's speed rate, times
  // 30 / frame rate on even duel frames.
  float GetFrameFactor() const;

  const zokxVector3& GetTargetPoint() const { return targetPoint_; }
  void SetTargetPoint(const zokxVector3& p) { targetPoint_ = p; }

 private:
  kxGameObjectSkill* skill_;
  zokxVector3 targetPoint_;
};

// The angle between two unit vectors rounded to 1/65536 of a turn, in units.
int32_t kxSkillQuantisedAngleUnits(const zokxVector3& a, const zokxVector3& b);
