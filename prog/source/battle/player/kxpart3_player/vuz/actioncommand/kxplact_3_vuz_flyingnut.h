#pragma once
// An action class of the VUZ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_3_VUZ_FlyingNut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_FlyingNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // Holds its state until the move is built.
  bool Ctrl() override { return true; }
};
