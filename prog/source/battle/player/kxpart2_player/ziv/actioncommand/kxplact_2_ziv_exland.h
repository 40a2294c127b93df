#pragma once
// The landing of the fighter of id 15: with a follow-up pending (set by its
// "Hhhh01" move ending into the landing) the landing begins with its cancel
// windows cleared and, at the end of its animation, runs the follow-up in
// place of a take-off or neutral. Any end of the landing drops the
// follow-up. Known to the registry as the common landing.

#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"

class kxPlayer_2_ZIV;

class kxPlAct_2_ZIV_ExLand : public kxPlAct_Land {
 public:
  kxPlAct_2_ZIV_ExLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void EndLanding() override;

  kxPlayer_2_ZIV* ziv = nullptr;
};
