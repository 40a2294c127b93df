#pragma once
// Does nothing: ids 0 and 143. Its end leaves the state machine as it is.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_None : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_None(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
  // Leaves the state machine as it is.
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
