#pragma once
// Bound by a string (id 42): lasts while the opponent keeps its string hold.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_bind.h"

class kxPlAct_Dmg_5WOJ_String_Bind : public kxPlAct_Dmg_Bind {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_5WOJ_String_Bind(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
};
