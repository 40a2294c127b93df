#pragma once
// Follower (receiver) of the super-attack cinematic (id 126).

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_GHHA_Follower : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_Follower(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
