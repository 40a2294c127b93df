#pragma once
// Decorator "4qij_orbitChange" of the fighter QIJ: the wrapped move is
// refused unless the Stand's bomb is alive and below its phase 4.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_4_QIJ;

class kxPlAct_4_QIJ_SPMD_OrbitChange : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_QIJ_SPMD_OrbitChange(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;

  kxPlayer_4_QIJ* qij = nullptr;
};
