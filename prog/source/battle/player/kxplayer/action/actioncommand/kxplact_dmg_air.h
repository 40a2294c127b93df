#pragma once
// Hit in the air (id 17): launched by the knock-back row, recoverable in the
// air once more than the air-recovery delay has passed, landing on the back.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Air : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Air(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // Frames of an air hit before the fighter may recover.
  static constexpr int32_t kAirRecoveryDelay = 5;

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};
