#pragma once
// The throw escape of both partner modes (animation 289).

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_cancel_stand.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_Throw_Cancel : public kxPlAct_Throw_Cancel_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Throw_Cancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_5_WOJ* woj = nullptr;
};
