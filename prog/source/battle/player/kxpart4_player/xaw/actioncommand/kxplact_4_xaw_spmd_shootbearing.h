#pragma once
// The bearing shot of the later XAW fighter ("4xaw_shootBearing"): the
// wrapped move starts only while the shot limit allows (in the fighter's
// own time stop fewer than nine bearings), and every object its Stand
// fires meanwhile is offered to the fighter to hang while time stands. It
// reads no attributes of its own.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_4_XAW_SPMD_ShootBearing : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_XAW_SPMD_ShootBearing(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
};
