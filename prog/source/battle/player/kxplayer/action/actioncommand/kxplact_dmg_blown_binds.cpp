#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_binds.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Blown_Binds, "kxPlAct_Dmg_Blown_Binds", kxPlAct_Dmg_Blown);

kxPlAct_Dmg_Blown_Binds::kxPlAct_Dmg_Blown_Binds(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_Dmg_Blown(owner, manager, name, priority) {}

void kxPlAct_Dmg_Blown_Binds::OnLand() {
  if (owner == nullptr) return;
  SetDownKindFromFlags();
  owner->ChangeAction(kPlActDmgDownLand, 0);
}
