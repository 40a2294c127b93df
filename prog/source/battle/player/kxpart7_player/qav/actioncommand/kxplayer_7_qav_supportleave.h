#pragma once
// The gunman leaving as a support character (action 160): the "Prepare"
// animation runs out, then "End" plays his leave (325) and ten frames later
// he is down on the ground, fallen and gone.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlayer_7_QAV_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kEnd = "End";
  static constexpr int32_t kEndAnm = 325;  // "PL_ANM_SPA_23"
  static constexpr int32_t kEndFrames = 10;

  kxPlayer_7_QAV_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  int32_t UpdatePrepare(int32_t argument) override;
  void OnEnterEnd(zokxString previousState);
  void OnLeaveEnd(zokxString nextState) { (void)nextState; }
  int32_t UpdateEnd(int32_t argument);

  int32_t endFrames = 0;
};
