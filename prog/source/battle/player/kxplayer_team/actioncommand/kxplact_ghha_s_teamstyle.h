#pragma once
// The super-attack start of a team-style fighter (id 124, inside its gauge
// decorator): the Stand-style start with the active companion.
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"

class kxPlAct_GHHA_S_TeamStyle : public kxPlAct_GHHA_S_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_S_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
