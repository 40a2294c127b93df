#pragma once
// Rush speed compare (id 130).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_RushSpeedCompare : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_RushSpeedCompare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
