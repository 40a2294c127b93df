#pragma once
// A move of the KAQ fighter's Stand XOV (kind "Tttt01"): when the Stand
// lands it turns back to its owner and plays its landing; it answers
// every motion event itself.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_3_XOV_NMM01 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_XOV_NMM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};
