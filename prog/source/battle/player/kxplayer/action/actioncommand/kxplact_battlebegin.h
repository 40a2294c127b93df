#pragma once
// Round-start pose (id 146).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_BattleBegin : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_BattleBegin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
