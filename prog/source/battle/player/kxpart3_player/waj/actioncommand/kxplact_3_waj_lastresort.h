#pragma once
// The WAJ fighter's decorator "3waj_lastResort": the move it wraps is
// allowed only in a round that can decide the match (the match's last
// round, or one in which either side's round wins, draws counted for both,
// are half the round count).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_3_WAJ_LastResort : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WAJ_LastResort(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);

  // Whether the current round of the duel can decide the match.
  static bool IsDecidingRound();
  bool IsExecutable(int32_t button) override;
};
