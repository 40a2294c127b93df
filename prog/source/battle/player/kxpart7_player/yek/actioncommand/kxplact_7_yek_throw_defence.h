#pragma once
// The fighter's throw escape when held (id 129): the recovery animation,
// and the escape voice of its form.

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_throw_cancel.h"

class kxPlAct_7_YEK_Throw_Defence : public kxPlAct_7_YEK_Throw_Cancel {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kAnmRecovery = 254;

  kxPlAct_7_YEK_Throw_Defence(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
