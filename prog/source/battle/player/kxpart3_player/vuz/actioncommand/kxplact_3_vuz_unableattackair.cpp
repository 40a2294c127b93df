#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_unableattackair.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_UnableAttackAir, "kxPlAct_3_VUZ_UnableAttackAir", kxPlAct_UnableAttackAir);

kxPlAct_3_VUZ_UnableAttackAir::kxPlAct_3_VUZ_UnableAttackAir(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_UnableAttackAir(owner, manager, name, priority) {}

void kxPlAct_3_VUZ_UnableAttackAir::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxPlayer_3_VUZ* vuz = IsKindOf<kxPlayer_3_VUZ>(owner)) vuz->fallRateLocked = 1;
  kxPlAct_UnableAttackAir::Begin(previousId, previous);
}
