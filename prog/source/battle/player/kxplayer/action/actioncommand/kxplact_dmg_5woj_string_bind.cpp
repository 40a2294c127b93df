#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_5woj_string_bind.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_5WOJ_String_Bind, "kxPlAct_Dmg_5WOJ_String_Bind", kxPlAct_Dmg_Bind);

kxPlAct_Dmg_5WOJ_String_Bind::kxPlAct_Dmg_5WOJ_String_Bind(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_Dmg_Bind(owner, manager, name, priority) {}

bool kxPlAct_Dmg_5WOJ_String_Bind::Ctrl() {
  if (owner == nullptr) return true;
  if (work0 < 2147483646) ++work0;
  if (work0 < work3) return true;
  const kxPlayer_5_WOJ* holder = IsKindOf<kxPlayer_5_WOJ>(owner->GetEnemy());
  if (holder != nullptr && holder->stringHold != 0) return true;
  if (owner->GetGroundState() == kxCharacterBase::kInAir)
    manager->RequestAction(kPlActRcvAir, 0);
  else
    manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_Dmg_5WOJ_String_Bind::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Dmg_Bind::End(nextId, next);
  if (owner != nullptr && nextId != kPlActDmgBlownUp && nextId != kPlActDmgBlownSpin) owner->OnBindRelease();
}
