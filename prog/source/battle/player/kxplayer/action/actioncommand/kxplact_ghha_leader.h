#pragma once
// Leader of the super-attack cinematic (id 125).

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

class kxPlAct_GHHA_Leader : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_Leader(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
