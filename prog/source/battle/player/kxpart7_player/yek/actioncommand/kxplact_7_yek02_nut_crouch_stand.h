#pragma once
// The crouch of the fighter 102: its companion turns with it and crouches
// beside it.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Nut_Crouch_Stand : public kxPlAct_Nut_Crouch {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Nut_Crouch_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterNut(zokxString previousState) override;
  int32_t UpdateNut(int32_t argument) override;

  kxPlayer_P_PPP* player = nullptr;
};
