#pragma once
// An action class of the YEK fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlAct_3_YEK_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()

 public:
  // States of the move's own.
  static constexpr const char* kStatePrepare = "Prepare";
  kxPlAct_3_YEK_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
