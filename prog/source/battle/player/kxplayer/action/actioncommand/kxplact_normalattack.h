#pragma once
// Base of the light, medium and heavy attacks: one animation per posture,
// started with the attack flags; the attack returns to neutral when its
// animation ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlAct_NormalAttack : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  // Forced postures.
  static constexpr int32_t kForceNone = 0, kForceCrouch = 1, kForceStand = 2;

  kxPlAct_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override { return (void)currentId, true; }
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous) override;

  virtual void SetAnimationIdFor(int32_t postureIndex, int32_t animationId);
  virtual void SetAnimationIds(int32_t air, int32_t standing, int32_t crouching);

  // The posture an accepted normal-attack request forces: crouching when
  // the request's crouch flag is set, standing otherwise. Only a human on
  // the ground follows it.
  void SetForcedPosture(int32_t crouch) { forcedPosture = crouch != 0 ? kForceCrouch : kForceStand; }

  int32_t animationIds[3] = {261, 255, 258};
  int32_t forcedPosture = kForceNone;
};
