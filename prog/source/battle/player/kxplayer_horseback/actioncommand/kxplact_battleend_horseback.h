#pragma once
// The rider's BattleEnd (id 147): the horse is put away first, and the fighter
// plays it on foot. The class answers its parent's registry node.

#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_BattleEnd_Horseback : public kxPlAct_BattleEnd {
 public:
  kxPlAct_BattleEnd_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_HorsebackStyle* rider = nullptr;
};
