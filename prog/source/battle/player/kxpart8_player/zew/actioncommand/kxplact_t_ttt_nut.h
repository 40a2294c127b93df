#pragma once
// Standing neutral whose turn stops the model's animation.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

class kxPlAct_T_TTT_Nut : public kxPlAct_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterTurn(zokxString previousState) override;
};
