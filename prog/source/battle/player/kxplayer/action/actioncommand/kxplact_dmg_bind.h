#pragma once
// Bound (id 35) and the base of the fighter binds: held in the bind animation
// for the frames of the damage-parameter row (15 when it gives none), then a
// collapse for a fighter that was lying, else blown away.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Bind : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Bind(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // Frames of a bind whose row gives none.
  static constexpr int32_t kDefaultFrames = 15;

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
};
