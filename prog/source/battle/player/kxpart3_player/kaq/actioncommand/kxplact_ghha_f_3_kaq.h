#pragma once
// An action class of the KAQ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_f_stand.h"

class kxPlAct_GHHA_F_3_KAQ : public kxPlAct_GHHA_F_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_GHHA_F_3_KAQ(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
