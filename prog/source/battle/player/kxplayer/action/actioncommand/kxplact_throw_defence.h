#pragma once
// Throw escape of the held fighter (id 129): the thrower's escape with the
// recovery animation, and the escape voice.

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"

class kxPlAct_Throw_Defence : public kxPlAct_Throw_Cancel {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmRecovery = 254;

  kxPlAct_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
