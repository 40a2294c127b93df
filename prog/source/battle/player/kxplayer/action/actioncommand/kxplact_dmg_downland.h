#pragma once
// Landing on the back (id 19): within the first 4 frames the wake-up button
// recovers; after them the fighter has landed for good (down kind 2, the
// stage's fall hook) and lies down at the animation's end.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_DownLand : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_DownLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // Frames after which the wake-up chance is gone.
  static constexpr int32_t kWakeUpFrames = 4;

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
};
