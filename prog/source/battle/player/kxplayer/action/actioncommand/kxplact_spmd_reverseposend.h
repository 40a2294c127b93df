#pragma once
// Decorator "reversePosEnd": when the move ends, the owner stands in
// neutral facing the opponent again (its facing side recomputed). The
// class is a decorator, but its registry entry names kxPlAct_SpecialMove as
// its parent: kind tests see a plain special move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_ReversePosEnd : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_ReversePosEnd(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
