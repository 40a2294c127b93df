#pragma once
// Drawn rush speed compare (id 132).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_RushSpeedCompare_Draw : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_RushSpeedCompare_Draw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
