#pragma once
// The taunt of both partner modes.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_provoke_stand.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_Provoke : public kxPlAct_Provoke_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Provoke(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_WOJ* woj = nullptr;
};
