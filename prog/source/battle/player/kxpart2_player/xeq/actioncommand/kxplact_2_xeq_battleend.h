#pragma once
// The fighter's battle end: a flight ends before the common battle-end
// pose. It answers the common battle end's class node.

#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"

class kxPlAct_2_XEQ_BattleEnd : public kxPlAct_BattleEnd {
 public:
  kxPlAct_2_XEQ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
