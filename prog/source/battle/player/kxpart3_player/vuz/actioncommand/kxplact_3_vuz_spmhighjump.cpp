#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmhighjump.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPMHighJump, "kxPlAct_3_VUZ_SPMHighJump", kxPlAct_SPM_HiJump);

kxPlAct_3_VUZ_SPMHighJump::kxPlAct_3_VUZ_SPMHighJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_SPM_HiJump(owner, manager, name, priority) {}

void kxPlAct_3_VUZ_SPMHighJump::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_HiJump::Begin(previousId, previous);
  if (kxPlayer_3_VUZ* vuz = IsKindOf<kxPlayer_3_VUZ>(owner)) {
    vuz->slowFallEnabled = 1;
    vuz->dashFacing = vuz->GetFacing();
  }
}
