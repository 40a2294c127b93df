#pragma once
// Just guard (id 136).

#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"

class kxPlAct_Just_Guard : public kxPlAct_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Just_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
