#pragma once
// Lying down while the fighter is turned into a snail (id 20 while status
// condition 52 lasts): the snail's lying and getting-up animations.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"

class kxPlAct_Dmg_SnailsDown : public kxPlAct_Dmg_Down {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kLoopAnm = 666;  // "PL_ANM_SNAILS_DOWN_LP"
  static constexpr int32_t kRiseAnm = 667;  // "PL_ANM_SNAILS_DOWN_ED"

  kxPlAct_Dmg_SnailsDown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void OnEnterLoop(zokxString previousState) override;
  void OnEnterRise(zokxString previousState) override;
};
