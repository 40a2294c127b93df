#pragma once
// The KKK Stand's replay move "Kkkk1": the Stand performs a move of its
// fighter on its own, in its replay mode from the begin to the end, and
// vanishes with the replay body's effect as it ends. It does not start
// while its fighter is hit, cancels with gauge or runs its first super.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_K_KKK_Replay : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_K_KKK_Replay(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool IsExecutable(int32_t buttonKind) override;
};
