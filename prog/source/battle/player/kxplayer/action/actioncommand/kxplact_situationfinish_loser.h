#pragma once
// The loser's part in a situation finish (id 151): standing still, the
// fighter is placed every frame where the finishing animation holds it,
// until the finish ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_SituationFinish_Loser : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SituationFinish_Loser(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool CtrlInterFrame() override;

  // Places the loser on the running situation finish's animation (nothing
  // while none runs).
  virtual void PlaceOnFinish();
};
