#pragma once
// Entry of a support character (id 157).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_SupportEntry : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SupportEntry(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
