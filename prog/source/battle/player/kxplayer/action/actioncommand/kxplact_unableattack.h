#pragma once
// Sealed attack on the ground (id 149).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_UnableAttack : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_UnableAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
