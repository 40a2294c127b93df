#pragma once
// The neutral of the fighter 102: its companion turns with it, rests in
// its own idle loop and comes back after a stun.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Nut_Stand : public kxPlAct_Nut {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Nut_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void OnEnterNut(zokxString previousState) override;
  int32_t UpdateNut(int32_t argument) override;

  kxPlayer_P_PPP* player = nullptr;
};
