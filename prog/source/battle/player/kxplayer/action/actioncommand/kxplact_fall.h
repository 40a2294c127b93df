#pragma once
// Falling loop (id 11).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Fall : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Fall(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
