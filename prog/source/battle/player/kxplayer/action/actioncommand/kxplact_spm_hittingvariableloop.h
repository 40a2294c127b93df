#pragma once
// A mashing special move in three states, "St", "Lp" and "Ed": the start
// animation, then the loop animation ("loopAnmID") repeated at least
// "minLpCnt" times and, beyond that, while the mash level is at least the
// required level, up to "maxLpCnt" loops (0 when not given); then the end
// animation ("endAnmID").

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingbutton.h"

class kxPlAct_SPM_HittingVariableLoop : public kxPlAct_SPM_HittingButton {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_HittingVariableLoop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  virtual void SetMaxLoops(int32_t count) { maxLoops = count; }
  virtual void SetMinLoops(int32_t count) { minLoops = count; }
  virtual void SetLoopCounts(int32_t minimum, int32_t maximum) {
    SetMinLoops(minimum);
    SetMaxLoops(maximum);
  }
  virtual void SetLoopAnimation(int32_t id) { loopAnimationId = id; }
  virtual void SetEndAnimation(int32_t id) { endAnimationId = id; }
  virtual void SetAnimations(int32_t start, int32_t loop, int32_t end);
  virtual void OnEnterSt(zokxString state);
  virtual void OnEnterLp(zokxString state);
  virtual void OnEnterEd(zokxString state);
  virtual void OnLeaveSt(zokxString state) { (void)state; }
  virtual void OnLeaveLp(zokxString state) { (void)state; }
  virtual void OnLeaveEd(zokxString state) { (void)state; }
  virtual int32_t UpdateSt(int32_t argument);
  virtual int32_t UpdateLp(int32_t argument);
  virtual int32_t UpdateEd(int32_t argument);

  int32_t minLoops = 0;  // "minLpCnt"
  int32_t maxLoops = 0;  // "maxLpCnt"
  int32_t loopCount = 0;
  int32_t requiredLevel = 1;
  int32_t loopAnimationId = 0;
  int32_t endAnimationId = 0;

 private:
  void StartPhase(int32_t animationId);
};
