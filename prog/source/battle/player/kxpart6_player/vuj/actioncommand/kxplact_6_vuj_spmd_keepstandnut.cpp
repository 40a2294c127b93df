#include "battle/player/kxpart6_player/vuj/actioncommand/kxplact_6_vuj_spmd_keepstandnut.h"

#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"

kxPlAct_6_VUJ_SPMD_KeepStandNut::kxPlAct_6_VUJ_SPMD_KeepStandNut(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), vuj(IsKindOf<kxPlayer_6_VUJ>(owner)) {}

kxPlAct_6_VUJ_SPMD_KeepStandNut::~kxPlAct_6_VUJ_SPMD_KeepStandNut() = default;

void kxPlAct_6_VUJ_SPMD_KeepStandNut::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (vuj != nullptr) vuj->keepNeutral = 1;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_6_VUJ_SPMD_KeepStandNut::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (vuj != nullptr) vuj->keepNeutral = 0;
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}
