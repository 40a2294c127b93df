#pragma once
// Round-end pose of the fighter of id 35: the companion body joins the pose
// and leaves with it. It keeps the type of the common round-end pose.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"

class kxPlAct_0_VUQ_BattleEnd : public kxPlAct_BattleEnd {
 public:
  kxPlAct_0_VUQ_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
