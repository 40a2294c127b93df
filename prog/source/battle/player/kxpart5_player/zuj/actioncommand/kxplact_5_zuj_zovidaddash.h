#pragma once
// The step dashes of Zovidad (ids 5 and 6 while it runs): the dash keeps
// going at most 20 counts whatever "keepDashMaxTimeCount" says, and the
// step gives no start speed of its own (the Zovidad body's motion moves
// it).

#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"

class kxPlAct_5_ZUJ_ZovidadFrontDash : public kxPlAct_FrontStepDash {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kKeepDashCount = 20;

  kxPlAct_5_ZUJ_ZovidadFrontDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void SetStartSpeed() override {}
};

class kxPlAct_5_ZUJ_ZovidadBackDash : public kxPlAct_BackStepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_ZUJ_ZovidadBackDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void SetStartSpeed() override {}
};
