#pragma once
// The just guard of a Stand-style fighter (id 136; also the inner guard of
// its stylish guard): a Stand that lacks the guard's start animation is
// withdrawn for the guard and shown again at its end.
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"

class kxPlayer_StandStyle;

class kxPlAct_Just_Guard_Stand : public kxPlAct_Just_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Just_Guard_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Just_Guard_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_StandStyle* style;
  int32_t standWithdrawn = 0;
};
