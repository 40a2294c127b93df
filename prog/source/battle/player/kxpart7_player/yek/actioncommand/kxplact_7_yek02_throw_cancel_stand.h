#pragma once
// The escaped throw of the fighter 102: a companion hidden by the throw
// stays hidden until the escape ends (as does one without the escape's
// animation); a companion attacking or in its special move rests.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Throw_Cancel_Stand : public kxPlAct_Throw_Cancel {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Throw_Cancel_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_P_PPP* player = nullptr;
  int32_t companionHidden = 0;
};
