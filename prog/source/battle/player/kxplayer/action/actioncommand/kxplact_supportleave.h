#pragma once
// Leave of a support character (id 160).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_SupportLeave : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
