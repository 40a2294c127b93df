#pragma once
// The style fighter's support leave (action 160). When its support
// character is to jump away it crouches ("Prepare") and jumps ("Jump",
// animation 661); otherwise it walks off through "Leave" (animation 660),
// and at the end the style is taken off quietly before it is hidden.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlayer_5_VOZ;
class kxSupportChara;

class kxPlAct_5_VOZ_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kJumpAnm = 661;  // "PL_ANM_SPRT_LEAVE_RV"
  static constexpr const char* kLeave = "Leave";

  kxPlAct_5_VOZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void OnEnterJump(zokxString previousState) override;

  void OnEnterLeave(zokxString previousState);
  int32_t UpdateLeave(int32_t argument);

  kxPlayer_5_VOZ* voz = nullptr;
  // The side's support character, taken when the action is made.
  kxSupportChara* support = nullptr;
};
