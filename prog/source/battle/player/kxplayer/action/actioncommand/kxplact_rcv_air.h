#pragma once
// Recovery in the air (id 44).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Rcv_Air : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Rcv_Air(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
