#pragma once
// Decorator "eneStatusAnmChange": the move starts with the animation of the
// opponent's state: "startAnmID_down" while it is down, "startAnmID_aerial"
// while it is in the air (each when given), else "startAnmID_land".

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_EneStatusAnmChange : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_EneStatusAnmChange(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t landAnmId = 0;
  int32_t aerialAnmId = 0;
  int32_t downAnmId = 0;
};
