#pragma once
// The fighter 102 blown spinning: a companion kept out without an appear
// request goes in at the end.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_spin.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand : public kxPlAct_Dmg_Blown_Spin {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Dmg_Blown_Spin_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_P_PPP* player = nullptr;
};
