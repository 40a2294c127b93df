#pragma once
// Crouching neutral whose turn stops the model's animation.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"

class kxPlAct_T_TTT_Nut_Crouch : public kxPlAct_Nut_Crouch {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterTurn(zokxString previousState) override;
};
