#pragma once
// The member's step dashes (front id 5, back id 6): a step, a dash that
// goes on while the follow position is farther than one dash step (at most
// "keepDashMaxTimeCount" frames) and a stop, steering toward the follow
// position along the duel axis the member faced when the step began.

#include "battle/player/kxplayer/action/actioncommand/kxplact_stepdash.h"

class kxCharacter_Member;

class kxPlAct_StepDash_Member : public kxPlAct_StepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_StepDash_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void OnEnterStart(zokxString previousState) override;
  void OnEnterLoop(zokxString previousState) override;
  void OnEnterEnd(zokxString previousState) override;
  void OnLeaveLoop(zokxString nextState) override;
  int32_t UpdateStart(int32_t argument) override;
  int32_t UpdateLoop(int32_t argument) override;
  int32_t UpdateEnd(int32_t argument) override;
  bool HasDashAnm() const override;
  bool KeepDashing() const override;
  void SetStartSpeed() override;

  kxCharacter_Member* member;

 protected:
  float DashSpeed() const;
  // Without the state's animation: back to the fall-back action, standing.
  void FallBack();
  bool HasMapped(int32_t anmId) const;
};

class kxPlAct_FrontStepDash_Member : public kxPlAct_StepDash_Member {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_FrontStepDash_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};

class kxPlAct_BackStepDash_Member : public kxPlAct_StepDash_Member {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_BackStepDash_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
