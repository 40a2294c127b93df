#pragma once
// String bind (id 42).

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_bind.h"

class kxPlAct_Dmg_5WOJ_String_Bind : public kxPlAct_Dmg_Bind {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_5WOJ_String_Bind(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
