#pragma once
// A support character's appeal pose (id 159): start "st", loop "lp" until
// elapsed frame 50 of the action, end "ed", then neutral.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_SupportAppeal : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kLoopUntil = 50;

  kxPlAct_SupportAppeal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  virtual void OnEnterSt(zokxString previousState);
  virtual void OnEnterLp(zokxString previousState);
  virtual void OnEnterEd(zokxString previousState);
  virtual void OnLeaveSt(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveLp(zokxString nextState) { (void)nextState; }
  virtual void OnLeaveEd(zokxString nextState) { (void)nextState; }
  virtual int32_t UpdateSt(int32_t argument);
  virtual int32_t UpdateLp(int32_t argument);
  virtual int32_t UpdateEd(int32_t argument);

  // The duel frames the action has run, this one included.
  int32_t ElapsedFrames() const;

  int32_t startAnmId = 657;  // "PL_ANM_SPRT_APPEAL_ST"
  int32_t loopAnmId = 658;   // "PL_ANM_SPRT_APPEAL_LP"
  int32_t endAnmId = 659;    // "PL_ANM_SPRT_APPEAL_ED"
  int32_t loopUntilFrame = 0;
};
