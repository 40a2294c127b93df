#pragma once
// Follow-up of a catch (id 14).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_CatchNext : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_CatchNext(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
