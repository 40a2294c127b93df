#pragma once
// Taunt (id 144).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Provoke : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Provoke(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
