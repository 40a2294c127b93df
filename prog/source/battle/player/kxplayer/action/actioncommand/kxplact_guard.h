#pragma once
// Guarding a hit (id 134).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Guard : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  // Set while the guard is crouching.
  int32_t crouch = 0;
};
