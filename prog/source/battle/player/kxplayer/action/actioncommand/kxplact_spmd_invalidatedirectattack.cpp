#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_invalidatedirectattack.h"

#include <cstring>

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_InvalidateDirectAttack, "kxPlAct_SPMD_InvalidateDirectAttack",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_InvalidateDirectAttack::kxPlAct_SPMD_InvalidateDirectAttack(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                         kxPlayerActionManager* manager,
                                                                         const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

// The fighter's class or one of its bases has the registered name.
bool IsFighterOfClass(const kxPlayer* fighter, const char* className) {
  for (const kxTypeInfo* node = fighter->GetTypeInfo(); node != nullptr; node = node->parent)
    if (node->name != nullptr && std::strcmp(node->name, className) == 0) return true;
  return false;
}

}  // namespace

void kxPlAct_SPMD_InvalidateDirectAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayer* enemy = GetEnemy();
  kxPlAct_SpecialMove* move =
      enemy != nullptr ? IsKindOf<kxPlAct_SpecialMove>(enemy->GetActionManager().GetCurrentAction()) : nullptr;
  if (move != nullptr) {
    const int32_t id = enemy->GetActionManager().GetCurrentId();
    if ((IsFighterOfClass(enemy, "kxPlayer_3_QOZ") && (id == 72 || id == 73)) ||
        (IsFighterOfClass(enemy, "kxPlayer_3_WEZ") && (id == 73 || id == 74)))
      move->InvalidateDirectAttack();
  }
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}
