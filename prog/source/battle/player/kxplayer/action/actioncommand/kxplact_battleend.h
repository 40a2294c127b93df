#pragma once
// Round-end pose (id 147).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_BattleEnd : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
