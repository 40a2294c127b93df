#pragma once
// The standing neutral of a team-style fighter (id 1): once the fighter's
// condition 31 has ended, the companion is put away on the next step.
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_stand.h"

class kxPlayer_TeamStyle;

class kxPlAct_Nut_TeamStyle : public kxPlAct_Nut_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Nut_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  kxPlayer_TeamStyle* team;
};
