#pragma once
// The throw of the fighter 102: a companion without the grab animation
// goes in for the throw and comes out when it ends, unless the throw is
// escaped (the escape ends it).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Throw_Stand : public kxPlAct_Throw {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Throw_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_P_PPP* player = nullptr;
  int32_t companionHidden = 0;
};
