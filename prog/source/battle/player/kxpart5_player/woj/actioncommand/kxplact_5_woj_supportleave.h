#pragma once
// The team fighter's leave as a support character (id 160): as it crouches
// for the jump, its member goes out with its style-out animation.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterPrepare(zokxString previousState) override;

  kxPlayer_5_WOJ* woj = nullptr;
};
