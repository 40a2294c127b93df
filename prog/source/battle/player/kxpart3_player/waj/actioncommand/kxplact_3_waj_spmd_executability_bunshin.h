#pragma once
// The WAJ fighter's decorator "3waj_BunshinExecutability": its "execType"
// ties the move it wraps to Bunshin (1: only while Bunshin is on, 2: only
// while it is off; any other value: no restriction).

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_3_WAJ_SPMD_Executability_Bunshin : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kOnlyWhileOn = 1;
  static constexpr int32_t kOnlyWhileOff = 2;

  kxPlAct_3_WAJ_SPMD_Executability_Bunshin(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                           const char* name, int32_t priority);

  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;

  int32_t execType = 3;
};
