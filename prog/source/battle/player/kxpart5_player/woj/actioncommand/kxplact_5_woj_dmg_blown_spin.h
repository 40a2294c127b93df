#pragma once
// The spinning blow-away of both partner modes.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_dmg_blown_spin_stand.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_Dmg_Blown_Spin : public kxPlAct_Dmg_Blown_Spin_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Dmg_Blown_Spin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_WOJ* woj = nullptr;
};
