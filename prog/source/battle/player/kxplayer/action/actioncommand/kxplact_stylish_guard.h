#pragma once
// Stylish guard (id 138).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Stylish_Guard : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Stylish_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
