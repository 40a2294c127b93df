#pragma once
// The taunt of the fighter 102: a companion without the taunt's start
// animation goes in for it; a taunt ended in its loop sets the companion
// back beside the fighter (or away when the fighter does not keep it out).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Provoke_Stand : public kxPlAct_Provoke {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Provoke_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_P_PPP* player = nullptr;
  int32_t companionHidden = 0;
};
