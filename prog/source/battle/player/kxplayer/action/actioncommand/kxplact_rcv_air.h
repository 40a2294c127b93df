#pragma once
// Air recovery (id 44): the fighter rights itself in the air out of a hit
// reaction, then falls and lands.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Rcv_Air : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnm = 252;  // "PL_ANM_BAS_AIR_RECOVERY"

  kxPlAct_Rcv_Air(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
};
