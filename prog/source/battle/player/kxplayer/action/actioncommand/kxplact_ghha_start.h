#pragma once
// Start of the super-attack cinematic (id 124).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_GHHA_Start : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
