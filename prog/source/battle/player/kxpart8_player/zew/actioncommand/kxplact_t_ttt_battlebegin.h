#pragma once
// Round-start pose in two variants picked by the duel's speaking-line
// random bit: the standard intro (581, 582) or the alternative one (583,
// 584) with its own lettering.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"

class kxPlAct_T_TTT_BattleBegin : public kxPlAct_BattleBegin {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_BattleBegin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  const char* GetLetteringFormat() const override;
};
