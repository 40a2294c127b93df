#pragma once
// Winning finish of a rush speed compare (id 131).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_RushSpeedCompare_Finish : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_RushSpeedCompare_Finish(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
