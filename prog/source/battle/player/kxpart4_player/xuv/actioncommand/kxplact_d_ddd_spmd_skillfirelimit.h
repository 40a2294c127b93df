#pragma once
// Decorator "Dddd03" of fighter D_DDD: when the move starts, the fighter's
// live objects of the decorator's skill beyond the limit vanish (or switch
// to their die animation), leaving room for the one the move fires.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillfirelimit.h"

class kxPlAct_D_DDD_SPMD_SkillFireLimit : public kxPlAct_SPMD_SkillFireLimit {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_D_DDD_SPMD_SkillFireLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                    const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
