#pragma once
// The easy-beat sequence: one button press advances the fighter through its chain of attacks.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_EasyBeat : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_EasyBeat(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
