#pragma once
// The throw defence of the fighter 102: its escape with the recovery
// animation instead of the missed grab.

#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_cancel_stand.h"

class kxPlAct_7_YEK02_Throw_Defence_Stand : public kxPlAct_7_YEK02_Throw_Cancel_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmRecovery = 254;

  kxPlAct_7_YEK02_Throw_Defence_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                      int32_t priority);
};
