#pragma once
// Base of the hit reactions.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Damage : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Damage(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  // Set when the reaction came from a crushed guard.
  int32_t guardCrash = 0;
};
