#pragma once
// The super-attack cinematic's leader for a team-style fighter (id 125): the
// Stand-style leader; when it ends, the active companion leaves whatever it
// did in the cinematic for its fall or idle at once.
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"

class kxPlAct_GHHA_L_TeamStyle : public kxPlAct_GHHA_L_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_L_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
