#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_jmp.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Jmp, "kxPlAct_3_VUZ_Jmp", kxPlAct_Jmp);

kxPlAct_3_VUZ_Jmp::kxPlAct_3_VUZ_Jmp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Jmp(owner, manager, name, priority) {}

void kxPlAct_3_VUZ_Jmp::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Jmp::Begin(previousId, previous);
  if (kxPlayer_3_VUZ* vuz = IsKindOf<kxPlayer_3_VUZ>(owner)) {
    vuz->slowFallEnabled = 1;
    vuz->dashFacing = vuz->GetFacing();
  }
}
