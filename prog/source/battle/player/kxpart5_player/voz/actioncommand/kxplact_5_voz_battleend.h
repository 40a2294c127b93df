#pragma once
// The style fighter's round-end pose (action 147): it holds the pose in its
// own body, the style taken off quietly with the body's flip kept. The
// class answers its parent's registry node.

#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_BattleEnd : public kxPlAct_BattleEnd {
 public:
  kxPlAct_5_VOZ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_5_VOZ* voz = nullptr;
};
