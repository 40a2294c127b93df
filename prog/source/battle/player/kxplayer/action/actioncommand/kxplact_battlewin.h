#pragma once
// Win pose (id 145).

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_BattleWin : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  // The pose's phase: 0 playing, 1 looping, 2 held (the round end waits for
  // it), 3 without a pose. The pose's own steps are not built yet, so it
  // stands held.
  static constexpr int32_t kHeld = 2;
  int32_t phase = kHeld;
};
