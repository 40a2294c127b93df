#pragma once
// The step dash (front id 5, back id 6): a step ("Start"), a dash that goes
// on while the lever stays on the dash's side ("Loop", at most
// "keepDashMaxTimeCount" frames) and a stop ("End"), all along the duel
// axis the fighter faced when the step began.

#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

class kxPlAct_StepDash : public kxPlAct_Run {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kDefaultMaxDashFrames = 150;

  kxPlAct_StepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  virtual void OnEnterStart(zokxString previousState);
  virtual void OnEnterLoop(zokxString previousState);
  virtual void OnEnterEnd(zokxString previousState);
  virtual void OnLeaveStart(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveLoop(zokxString nextState);
  virtual void OnLeaveEnd(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdateStart(int32_t argument);
  virtual int32_t UpdateLoop(int32_t argument);
  virtual int32_t UpdateEnd(int32_t argument);
  virtual bool HasDashAnm() const;
  virtual bool KeepDashing() const;
  virtual void SetStartSpeed();
  virtual int32_t GetLetteringId() const { return 4; }
  // The battle HUD hears of the step and of the dash (its command ids).
  virtual void ReportStep() {}
  virtual void ReportDash() {}

  // Faces along the axis the way the step started.
  void KeepStartFacing();

  int32_t back = 0;
  int32_t startFacing = 1;
  int32_t stepAnm = 84;
  int32_t dashAnm = 88;
  int32_t stepEndAnm = 86;
  int32_t maxDashFrames = kDefaultMaxDashFrames;
  int32_t dashFrames = 0;
};
