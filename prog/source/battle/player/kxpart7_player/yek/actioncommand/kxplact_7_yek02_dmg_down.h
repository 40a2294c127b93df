#pragma once
// The fighter 102 lying down: as it rises its companion is called back
// (unless condition 31 or the snails hold it) and looks ahead again when
// the fighter stands.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Dmg_Down : public kxPlAct_Dmg_Down {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Dmg_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnEnterRise(zokxString previousState) override;

  kxPlayer_P_PPP* player = nullptr;
};
