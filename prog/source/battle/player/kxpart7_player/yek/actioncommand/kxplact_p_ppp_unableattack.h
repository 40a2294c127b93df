#pragma once
// The sealed attack of the fighter 102: on foot a hidden companion is
// called back (unless condition 31 or the snails hold the fighter).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattack.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_UnableAttack : public kxPlAct_UnableAttack {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_P_PPP_UnableAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  kxPlayer_P_PPP* player = nullptr;
};
