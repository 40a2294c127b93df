#pragma once
// Landing into a down while the fighter is turned into a snail (id 19
// while status condition 52 lasts): no wake-up, the snail lies down at the
// animation's end.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"

class kxPlAct_Dmg_SnailsDownLand : public kxPlAct_Dmg_DownLand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnm = 665;  // "PL_ANM_SNAILS_DOWN_ST"

  kxPlAct_Dmg_SnailsDownLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
};
