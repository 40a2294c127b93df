#pragma once
// The fighter's knock-out into the air (id 153): against the id-5 fighter
// it falls silently and without the common launch minimum, in the revival
// pose when armed, the special pose for a knock-out of kind bit 2, the
// match-ending pose or the plain one; against any other the common one.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_blown.h"

class kxPlAct_1_QEV_Dmg_Dead_Blown : public kxPlAct_Dmg_Dead_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_1_QEV_Dmg_Dead_Blown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
