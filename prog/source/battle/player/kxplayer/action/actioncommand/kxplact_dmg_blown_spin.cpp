#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_spin.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Blown_Spin, "kxPlAct_Dmg_Blown_Spin", kxPlAct_Dmg_Blown);

kxPlAct_Dmg_Blown_Spin::kxPlAct_Dmg_Blown_Spin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Dmg_Blown(owner, manager, name, priority) {
  work0 = 231;
  work1 = 637;
}

void kxPlAct_Dmg_Blown_Spin::OnLand() {
  SetDownKindFromFlags();
  manager->RequestAction(kPlActDmgDownLand, 0);
}
