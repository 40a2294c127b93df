#pragma once
// Base of the attacks, special moves and cinematic leaders.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Attack : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Attack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  // Posture of the attack: 2 = crouching.
  int32_t posture = 0;
};
