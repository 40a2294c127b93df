#pragma once
// Standing neutral (id 1; also the plain neutrals at 113 and 135).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Nut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
