#pragma once
// The landing of both partner modes: the team style's start and the plain
// end in member mode, the Stand style's in Stand mode.

#include <cstdint>

#include "battle/player/kxplayer_team/actioncommand/kxplact_land_teamstyle.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_Land : public kxPlAct_Land_TeamStyle {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Land(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_WOJ* woj = nullptr;
};
