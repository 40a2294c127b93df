#pragma once
// Running forward (id 3).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Run : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Run(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
