#pragma once
// Knocked out landing on the back, then the same states as the knock-out
// on the ground.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_downland.h"

class kxPlayer_T_TTT;

class kxPlAct_T_TTT_Dmg_Dead_DownLand : public kxPlAct_Dmg_Dead_DownLand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_T_TTT_Dmg_Dead_DownLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void OnEnterDeadLoop(zokxString previousState);
  void OnEnterDeadRise(zokxString previousState);
  void OnEnterDeadLeave(zokxString previousState);
  void OnLeaveDead(zokxString nextState) { (void)nextState; }
  int32_t UpdateDeadDown(int32_t argument);
  int32_t UpdateDeadLoop(int32_t argument);
  int32_t UpdateDeadRise(int32_t argument);
  int32_t UpdateDeadLeave(int32_t argument);

  kxPlayer_T_TTT* zek;
  int32_t loopFrames = 0;
  int32_t riseFrames = 0;
};
