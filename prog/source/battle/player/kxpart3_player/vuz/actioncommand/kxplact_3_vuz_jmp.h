#pragma once
// The jump (action 9): lets the fall that follows slow down with the lever
// down and keeps the facing for the dash.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"

class kxPlayer_3_VUZ;

class kxPlAct_3_VUZ_Jmp : public kxPlAct_Jmp {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_Jmp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
