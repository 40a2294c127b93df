#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_supportleave.h"

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_SupportLeave, "kxPlAct_D_DDD_SupportLeave", kxPlAct_SupportLeave);

kxPlAct_D_DDD_SupportLeave::kxPlAct_D_DDD_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_D_DDD>(owner)) {}

void kxPlAct_D_DDD_SupportLeave::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SupportLeave::Begin(previousId, previous);
}
