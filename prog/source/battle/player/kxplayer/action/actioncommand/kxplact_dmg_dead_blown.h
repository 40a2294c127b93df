#pragma once
// Knocked out into the air (id 153): the death animations of a blown fighter,
// launched at least 15 up and 20 across, landing into the dead down landing.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_Dead_Blown : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Dead_Blown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void OnLand() override;
  // The launch raised to the minimum: vertical at least 15, horizontal at least 20 either way (negated first when the
  // fighter was thrown backwards and moves forwards).
  static void ClampDeadLaunch(float* vertical, float* horizontal, bool thrownBackward);
};
