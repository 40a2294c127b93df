#pragma once
// The guard reaction to one guarded hit (id 134): the standing or crouching
// guard animation played over the hit's guard stiffness, push-back, the
// guard spark, lettering and sound, and the guard damage, which grows along
// a guard string by the fighter's five threshold steps.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxDamageInfo;

class kxPlAct_Guard : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmStand = 175, kAnmCrouch = 177;
  static constexpr int32_t kThresholdCount = 5;

  kxPlAct_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  // While the guard stiffness (countdown 2) runs only a new guard, the
  // crouch or a guard-cancel special move may follow.
  bool CanCancelInto(int32_t requestedId) override;
  bool Ctrl() override;

  virtual int32_t GetGuardKind() const { return 0; }
  // Lettering 21, 23 or 22 by the hit's strength, jittered on each axis by
  // the fighter's own generator.
  virtual void ShowGuardLettering(const kxDamageInfo& hit);
  // The hit the fighter's damage component is resolving.
  virtual const kxDamageInfo& GetCurrentHit() const;

  int32_t crouchAnmId = kAnmCrouch;
  int32_t standAnmId = kAnmStand;
  int32_t isCrouching = 0;
  int32_t wasCrouching = 0;
  float guardDamageTotal = 0.0f;
  float grdRvsTh[kThresholdCount] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
  float grdRvsRate[kThresholdCount] = {};

 protected:
  // The shared rule of the guard and the just guard.
  bool GuardCancelRule(int32_t requestedId);
};
