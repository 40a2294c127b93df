#pragma once
// Recovery from the ground (id 45).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Rcv_Down : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Rcv_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
