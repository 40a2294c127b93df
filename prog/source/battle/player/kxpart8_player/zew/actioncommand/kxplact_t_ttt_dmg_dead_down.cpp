#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead_down.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_Dmg_Dead_Down, "kxPlAct_T_TTT_Dmg_Dead_Down", kxPlAct_Dmg_Dead_Down);

kxPlAct_T_TTT_Dmg_Dead_Down::kxPlAct_T_TTT_Dmg_Dead_Down(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Dmg_Dead_Down(owner, manager, name, priority) {}

bool kxPlAct_T_TTT_Dmg_Dead_Down::CanStart(int32_t currentId) {
  (void)currentId;
  return true;
}

void kxPlAct_T_TTT_Dmg_Dead_Down::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->OnDeathStep();
  owner->ResetMove();
  owner->SetDownKind(3);
  if (owner->IsDead()) return;
  const kxHealthManager* health = owner->GetHealthManager();
  PlayAnm(health != nullptr && health->IsSnailsActive() ? 666 : 599);
}
