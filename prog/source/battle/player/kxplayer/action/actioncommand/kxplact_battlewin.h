#pragma once
// Win pose (id 145).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_BattleWin : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
