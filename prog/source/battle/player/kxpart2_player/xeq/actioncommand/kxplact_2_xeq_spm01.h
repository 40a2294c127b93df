#pragma once
// A special move that ignores its motion events: no landing request and no
// cancel window from its motion.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_2_XEQ_SPM01 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_2_XEQ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};
