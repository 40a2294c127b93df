#pragma once
// Stylish guard stance (id 137).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Stylish_Guard_Nut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Stylish_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
