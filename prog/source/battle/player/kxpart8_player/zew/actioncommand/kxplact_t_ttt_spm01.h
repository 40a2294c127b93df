#pragma once
// The first special move, voiced by the disaster level.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_T_TTT;

class kxPlAct_T_TTT_SPM01 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_T_TTT* zek;
};
