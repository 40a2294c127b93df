#pragma once
// A support character leaves with its own leave animation (660) in one
// state.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlAct_T_TTT_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  static constexpr const char* kLeaveState = "SpecialMove";
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void OnEnterLeave(zokxString previousState);
  void OnLeaveLeave(zokxString nextState) { (void)nextState; }
  int32_t UpdateLeave(int32_t argument);
};
