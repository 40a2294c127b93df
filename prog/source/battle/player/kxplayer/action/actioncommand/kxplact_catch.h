#pragma once
// Catching an incoming attack (id 13); motion event 17 moves on to the second part.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Catch : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Catch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  int32_t anmId = 49;
};
