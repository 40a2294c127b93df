#pragma once
// The crouching idle of both partner modes.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_crouch_stand.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_Nut_Crouch : public kxPlAct_Nut_Crouch_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterNut(zokxString previousState) override;
  int32_t UpdateNut(int32_t argument) override;

  kxPlayer_5_WOJ* woj = nullptr;
};
