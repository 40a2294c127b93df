#pragma once
// The member's run (id 3): it walks forward or backward toward its follow
// position, facing along the duel axis, and stops there by itself. It
// changes between the front and the back walk only after three direction
// samples in a row agree.

#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "std/zokxvector.h"

class kxCharacter_Member;

class kxPlAct_Run_Member : public kxPlAct_Run {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Run_Member(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  // Faces toward the follow position and picks the walk.
  void UpdateWalkDirection() override;
  bool IsFrontWalkAnm(int32_t anm) const override;
  bool IsBackWalkAnm(int32_t anm) const override;
  virtual void OnEnterRun(zokxString previousState);
  virtual void OnEnterTurn(zokxString previousState);
  virtual void OnLeaveState(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdateRun(int32_t argument);
  virtual int32_t UpdateTurn(int32_t argument);

  // The follow position lies ahead along the member's facing (or beside).
  bool IsFollowAhead() const;
  float MemberWalkSpeed() const;

  kxCharacter_Member* member;
  // 1: the follow position was ahead, 2: behind; 0: no sample yet.
  zokxVector<int32_t> directionSamples;
  int32_t sampleIndex = 0;
  int32_t turnFacingSide = 0;
  zokxVector3 previousPosition{0.0f, 0.0f, 0.0f};

 private:
  void ClearSamples();
  bool AllSamples(int32_t value) const;
  void StartWalk(int32_t anmId);
};
