#pragma once
// The round-end pose (action 147): a flight ends first, without its end
// effect. It answers the battle end's type.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_BattleEnd : public kxPlAct_BattleEnd {
 public:
  kxPlAct_3_VUZ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
