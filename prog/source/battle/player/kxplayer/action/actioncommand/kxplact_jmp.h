#pragma once
// Jump (id 9).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Jmp : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Jmp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
