#pragma once
// The KAQ fighter's back step dash (id 6): no dash while its Stand is out.

#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"

class kxPlAct_3_KAQ_BackStepDash : public kxPlAct_BackStepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KAQ_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool HasDashAnm() const override;
};
