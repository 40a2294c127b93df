#pragma once
// Gauge cancel (id 141).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_GaugeCancell : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GaugeCancell(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
