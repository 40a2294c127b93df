#pragma once
// The just guard of the fighter 102: a companion without the guard's
// start animation goes in for the guard and comes out after it.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Just_Guard_Stand : public kxPlAct_Just_Guard {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Just_Guard_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_P_PPP* player = nullptr;
  int32_t companionHidden = 0;
};
