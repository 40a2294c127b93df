#pragma once
// An action class of the WEZ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_3_WEZ_Quick_Stand_On : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WEZ_Quick_Stand_On(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // Holds its state until the move is built.
  bool Ctrl() override { return true; }
};
