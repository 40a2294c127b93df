#pragma once
// The two decorators of the fighter of id 32's moves: "5zajHHA" refuses
// its move while the Pelmora mode is on, "5zaj_timeSkipExecutability"
// while the opponent is the Zovidad fighter in Zovidad.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_ZAJ;

class kxPlAct_5_ZAJ_SPMD_HHA : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_ZAJ_SPMD_HHA(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
  bool IsExecutable(int32_t button) override;

  kxPlayer_5_ZAJ* zaj;
};

class kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_ZAJ_SPMD_TimeSkipExecutability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                           const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;

  kxPlayer_5_ZAJ* zaj;
};
