#pragma once
// Decorator "4jox_bombDeco": with "checkStandby" true the wrapped move is
// refused while the fighter's Stand holds no bomb.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_4_WIJ_SPMD_Bomb : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WIJ_SPMD_Bomb(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                          int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t checkStandby = 0;
};
