#pragma once
// Throw escape (id 128).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Throw_Cancel : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Throw_Cancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
