#pragma once
// The decorator of fighter 6_VUJ's moves that keep the standing neutral
// ("6vujKeepStandNut"): while the move runs the Stand-out stance of its
// owner stays the standing neutral. It answers the registry as the plain
// decorator.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_6_VUJ;

class kxPlAct_6_VUJ_SPMD_KeepStandNut : public kxPlAct_SpecialMove_Decorator {
 public:
  kxPlAct_6_VUJ_SPMD_KeepStandNut(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
  ~kxPlAct_6_VUJ_SPMD_KeepStandNut() override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  kxPlayer_6_VUJ* vuj = nullptr;
};
