#pragma once
// Reversal of a support character (id 158).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_SupportReversal : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SupportReversal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
