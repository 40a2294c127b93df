#pragma once
// The super attack of fighter WWW ("6voq_hha"): its start lets the tracked
// cloud go and closes the cloud chain.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_X_WWW;

class kxPlAct_X_WWW_HHA : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_X_WWW_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_X_WWW_HHA() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_X_WWW* voq;
};
