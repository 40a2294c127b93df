#pragma once
// The style action: the fighter switches its battle style or mode.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Style : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
