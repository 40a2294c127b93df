#pragma once
// Sealed attack in the air (id 150).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_UnableAttackAir : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_UnableAttackAir(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
