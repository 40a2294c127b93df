#pragma once
// The landing of the fighter 102: on foot it calls its companion out
// (not as a support character, nor while it keeps the companion out
// without an appear request), calms a companion left attacking and turns
// it back along the duel axis.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Land_Stand : public kxPlAct_Land {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Land_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_P_PPP* player = nullptr;
  int32_t landedFromAttack = 0;
};
