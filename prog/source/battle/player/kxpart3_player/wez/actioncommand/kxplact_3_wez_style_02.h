#pragma once
// An action class of the WEZ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlAct_3_WEZ_Style_02 : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WEZ_Style_02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // Holds its state until the move is built.
  bool Ctrl() override { return true; }
};
