#pragma once
// The throw escape of a Stand-style fighter (id 128): the Stand is broken
// off its attack or special move and follows again; a Stand withdrawn by the
// escaped throw, or lacking the escape's animation, stays withdrawn until
// the escape ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"

class kxPlayer_StandStyle;

class kxPlAct_Throw_Cancel_Stand : public kxPlAct_Throw_Cancel {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Throw_Cancel_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Throw_Cancel_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_StandStyle* style;
  int32_t standWithdrawn = 0;
};
