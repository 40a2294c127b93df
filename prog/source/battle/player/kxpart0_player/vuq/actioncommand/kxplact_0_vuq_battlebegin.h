#pragma once
// Round-start pose of the fighter of id 35: the companion body joins the
// pose and leaves with it.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"

class kxPlAct_0_VUQ_BattleBegin : public kxPlAct_BattleBegin {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_0_VUQ_BattleBegin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
