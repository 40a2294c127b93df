#pragma once
// Catch (id 13).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Catch : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Catch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
