#pragma once
// The idle action of both partner modes: the plain idle in member mode,
// the Stand style's in Stand mode, chosen at every call.

#include <cstdint>

#include "battle/player/kxplayer_team/actioncommand/kxplact_nut_teamstyle.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_Nut : public kxPlAct_Nut_TeamStyle {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnEnterNut(zokxString previousState) override;
  int32_t UpdateNut(int32_t argument) override;

  kxPlayer_5_WOJ* woj = nullptr;
};
