#pragma once
// The receiving side of a super-attack cinematic for a team-style fighter
// (id 126): the Stand-style follower with the active companion.
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_f_stand.h"

class kxPlAct_GHHA_F_TeamStyle : public kxPlAct_GHHA_F_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_F_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
