#pragma once
// The summoned creature (actor type 18) and the same creature knocked into
// the air (type 19). Both drive a named-state machine whose states play
// named animations of the skill's model: the creature drops in, lands,
// waits, runs along its facing, jumps at the enemy and leaves; the knocked
// creature flies under gravity with its landing animation looping.

#include <cstdint>

#include "battle/player/kxstatemanager.h"
#include "battle/skill/actor/kxskillactornone.h"

class kxSkillActorServices;

class kxSkillActorViqBase : public kxSkillActor {
 public:
  static constexpr const char* kAnmDash = "7viq01_bas_dash_front";
  static constexpr const char* kAnmNut = "7viq01_bas_nut";
  static constexpr const char* kAnmLand = "7viq01_bas_land";
  static constexpr const char* kAnmAttack = "7viq01_spa_04";

  // The scale times 3 and the collision offset (0, 0, world hit radius).
  void Begin(kxSkillActorServices* services) override;
  void End(kxSkillActorServices* services) override;
  // The state machine's frame step, then the state's "Update" handler.
  void Update(kxSkillActorServices* services, float timeStep) override;

  const kxStateManager& GetStates() const { return states_; }

 protected:
  // The first chunk of that name among the skill's files, played on the
  // model; nothing when none holds it.
  void PlayAnimation(const char* name);
  bool IsAnimationFinished() const;
  // The time step of the handlers and the actor's speed factor together.
  float Step() const;
  // Position and velocity under the acceleration, then the bank.
  void BallisticStep();

  kxSkillActorServices* services_ = nullptr;
  kxStateManager states_;
};

class kxSkillActorViq : public kxSkillActorViqBase {
 public:
  // The contact kind of a fighter and the fighters' attack and skill
  // groups.
  static constexpr int32_t kActionHit = 8;
  static constexpr int32_t kFightEffect = 45;
  static constexpr int32_t kHitEffect = 20;
  static constexpr uint32_t kLandingSurface = 0x20000000u;

  kxSkillActorViq();
  void Begin(kxSkillActorServices* services) override;
  // A fighter's attack sends the skill to its hit action.
  void OnContact(kxSkillActorServices* services, kxSkillContact* result, kxCollisionContact* contact) override;

  float runDelay = 0.0f;
  float attackDistance = 0.0f;
  float jumpSpeed = 0.0f;

 private:
  void EnterLeave(zokxString previous);
  void EnterMove(zokxString previous);
  void EnterNut(zokxString previous);
  void EnterLand(zokxString previous);
  void EnterAttack(zokxString previous);
  int32_t UpdateAppear(int32_t argument);
  int32_t UpdateLeave(int32_t argument);
  int32_t UpdateMove(int32_t argument);
  int32_t UpdateNut(int32_t argument);
  int32_t UpdateLand(int32_t argument);
  int32_t UpdateAttack(int32_t argument);
  // The negated Y axis of the object's rotation, flat, times Velocity;
  // false when it has no length.
  bool FacingVelocity(zokxVector3* out) const;
};

class kxSkillActorViqDamageReaction : public kxSkillActorViqBase {
 public:
  kxSkillActorViqDamageReaction();
  // The upward speed "init_vel_up", then "dmgBlow".
  void Begin(kxSkillActorServices* services) override;

 private:
  void EnterBlowLoop(zokxString previous);
  int32_t UpdateBlow(int32_t argument);
  int32_t UpdateLeave(int32_t argument);
  int32_t UpdateBlowLoop(int32_t argument);
};

class kxSkillActorFactory;
void kxRegisterViqActors(kxSkillActorFactory& factory);
