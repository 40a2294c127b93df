#pragma once
// The second part of a catch (id 14).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_CatchNext : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_CatchNext(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  int32_t anmId = 50;
};
