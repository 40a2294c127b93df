#pragma once
// Getting back up from a knock-out (id 156, registered by fighters that can
// revive): the revival animation inside battle direction 10, which holds the
// opponent and shows a linked partner.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Revive : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Revive(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  // The two direction steps, each run once per revival.
  virtual void BeginReviveDirection();
  virtual void EndReviveDirection();

  // Frames counted until the direction began.
  int32_t reviveFrames = 0;
};
