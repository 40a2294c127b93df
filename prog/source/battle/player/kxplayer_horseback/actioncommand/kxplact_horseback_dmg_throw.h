#pragma once
// Being thrown while riding (id 18 of the horseback fighters): the throw's
// reaction speeds are the rider's throw-cancel speeds, and the rider falls
// off its horse.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_Horseback_Dmg_Throw : public kxPlAct_Dmg_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Horseback_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_HorsebackStyle* rider = nullptr;
};
