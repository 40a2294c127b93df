#pragma once
// Landing (id 12).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Land : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Land(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
