#pragma once
// The HHA move (key "7qek_hha"): every skill object of the fighter's side
// goes as it starts, and it does not end while a ball still flies.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_HHA : public kxPlAct_SpecialMove {
 public:
  kxPlAct_7_QEK_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool IsAirMove() override;

  kxPlayer_7_QEK* qek = nullptr;
};
