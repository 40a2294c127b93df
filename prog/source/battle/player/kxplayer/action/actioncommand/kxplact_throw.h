#pragma once
// Throw (id 127).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Throw : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
