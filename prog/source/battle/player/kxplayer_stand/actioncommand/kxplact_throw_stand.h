#pragma once
// The throw of a Stand-style fighter (id 127): a Stand that lacks the
// throw's grab animation is withdrawn for the throw and shown again at its
// end, unless the throw is escaped: the escape then shows it at its own end.

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

class kxPlayer_StandStyle;

class kxPlAct_Throw_Stand : public kxPlAct_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Throw_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Throw_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_StandStyle* style;
  int32_t standWithdrawn = 0;
};
