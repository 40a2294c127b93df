#pragma once
// The throw escape of a held Stand-style fighter (id 129): the Stand form of
// the thrower's escape with the recovery animation.

#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_cancel_stand.h"

class kxPlAct_Throw_Defence_Stand : public kxPlAct_Throw_Cancel_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmRecovery = 254;

  kxPlAct_Throw_Defence_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_Throw_Defence_Stand() override = default;
};
