#pragma once
// The knock-down landing of both partner modes.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_dmg_downland_stand.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_Dmg_DownLand : public kxPlAct_Dmg_DownLand_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Dmg_DownLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  kxPlayer_5_WOJ* woj = nullptr;
};
