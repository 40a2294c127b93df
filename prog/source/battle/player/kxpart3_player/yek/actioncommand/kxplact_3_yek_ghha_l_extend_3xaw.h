#pragma once
// An action class of the YEK fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"

class kxPlAct_3_YEK_GHHA_L_Extend_3XAW : public kxPlAct_GHHA_L_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  // States of the move's own.
  static constexpr const char* kStateExDemo = "ExDemo";
  kxPlAct_3_YEK_GHHA_L_Extend_3XAW(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
