#pragma once
// The P_PPP companion's wire-trap move: it may start only while its owner
// allows another wire trap (none while the owner stops time and one of its
// wire traps stands), and the wire trap it sets out is reported to the
// owner.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxStand_V_VVV;

class kxPlAct_V_VVV_SPMD_SetWireTrap : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_V_VVV_SPMD_SetWireTrap(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override {
    (void)element;
    return true;
  }

  kxStand_V_VVV* companion = nullptr;
};
