#pragma once
// Bound by the strap of the fighter of character id 87 (id 41): its frame
// count and outcome come from that fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_bind.h"

class kxPlAct_Dmg_3VEJ_Strap_Bind : public kxPlAct_Dmg_Bind {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_3VEJ_Strap_Bind(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
};
