#pragma once
// The fighter 102's match throw ("Pppp05"): during its own time stop the
// throw waits while too many of its match objects stand; each match
// object the move creates (event 18) joins the fighter's list.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_SPMD_ThrowMatch : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_P_PPP_SPMD_ThrowMatch(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool IsExecutable(int32_t button) override;

  kxPlayer_P_PPP* player = nullptr;
};
