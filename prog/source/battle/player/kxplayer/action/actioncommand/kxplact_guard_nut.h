#pragma once
// Guard stance (id 133).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Guard_Nut : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  // Set while the stance is crouching.
  int32_t crouch = 0;
};
