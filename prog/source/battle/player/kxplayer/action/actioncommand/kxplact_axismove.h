#pragma once
// Side step around the opponent (id 7).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_AxisMove : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
