#pragma once
// Throw defence (id 129).

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"

class kxPlAct_Throw_Defence : public kxPlAct_Throw_Cancel {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
