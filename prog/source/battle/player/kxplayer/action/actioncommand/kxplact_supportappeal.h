#pragma once
// Appeal of a support character (id 159).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_SupportAppeal : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SupportAppeal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
