#pragma once
// Support leave of fighter D_DDD (160): the common leave.

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_D_DDD_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;

  kxPlayer_D_DDD* fighter = nullptr;
};
