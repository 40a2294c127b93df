#pragma once
// Crouching neutral (id 2).

#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

class kxPlAct_Nut_Crouch : public kxPlAct_Nut {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
