#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_todown.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_ToDown, "kxPlAct_Dmg_ToDown", kxPlAct_Damage);

kxPlAct_Dmg_ToDown::kxPlAct_Dmg_ToDown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 235;
}

void kxPlAct_Dmg_ToDown::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (!StartReactionAnm(previousId)) return;
  ApplyPushBack(true);
  SetDownKindFromFlags();
}

bool kxPlAct_Dmg_ToDown::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) owner->ChangeAction(kPlActDmgDown, 0);
  return true;
}

// As the landing on the back: the down kind goes on only into lying down.
void kxPlAct_Dmg_ToDown::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner != nullptr && nextId != kPlActDmgDown) owner->SetDownKind(0);
}
