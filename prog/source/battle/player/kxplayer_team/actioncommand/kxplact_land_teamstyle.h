#pragma once
// The landing of a team-style fighter (id 12): a member still in the air
// beside its landing fighter lands with it when it may.
#include "battle/player/kxplayer_stand/actioncommand/kxplact_land_stand.h"

class kxPlayer_TeamStyle;

class kxPlAct_Land_TeamStyle : public kxPlAct_Land_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Land_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_TeamStyle* team;
};
