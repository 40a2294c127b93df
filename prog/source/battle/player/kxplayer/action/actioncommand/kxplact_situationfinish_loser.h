#pragma once
// Loser of a situation finish (id 151).

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_SituationFinish_Loser : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SituationFinish_Loser(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
