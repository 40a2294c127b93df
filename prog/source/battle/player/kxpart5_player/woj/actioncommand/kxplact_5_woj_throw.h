#pragma once
// The throw of both partner modes. Its grab connects only when the latest
// hit on the linked player came from the fighter itself.

#include <cstdint>

#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_stand.h"

class kxPlayer_5_WOJ;

class kxPlAct_5_WOJ_Throw : public kxPlAct_Throw_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_5_WOJ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;

  kxPlayer_5_WOJ* woj = nullptr;
};
