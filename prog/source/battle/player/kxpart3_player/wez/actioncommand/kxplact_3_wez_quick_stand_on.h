#pragma once
// The WEZ ability's quick call (action 140): a cancel out of a normal
// attack or move on the ground that pays heart-heat gauge, counts a held
// combo of the opponent and switches the ability on.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer_3_WEZ;

class kxPlAct_3_WEZ_Quick_Stand_On : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kDefaultCost = 50.0f;

  kxPlAct_3_WEZ_Quick_Stand_On(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_3_WEZ* wez;
  // Read at every Begin; until the first one the call asks for 100.
  float cost = 100.0f;
};
