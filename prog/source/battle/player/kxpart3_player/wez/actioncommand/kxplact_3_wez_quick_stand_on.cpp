#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_quick_stand_on.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_Quick_Stand_On, "kxPlAct_3_WEZ_Quick_Stand_On", kxPlayerActionCommand);

namespace {
constexpr int32_t kWezQuickCallAnm = 535;
constexpr int32_t kWezQuickCallSound = 4163;
constexpr int32_t kWezQuickGaugeKind = 6;
constexpr uint32_t kWezQuickCallFlags = 0x1000000u;
}  // namespace

kxPlAct_3_WEZ_Quick_Stand_On::kxPlAct_3_WEZ_Quick_Stand_On(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), wez(IsKindOf<kxPlayer_3_WEZ>(owner)) {}

bool kxPlAct_3_WEZ_Quick_Stand_On::CanStart(int32_t currentId) {
  if (wez == nullptr || wez->IsOnGround() == 0) return false;
  // A cancel out of a normal attack (49-51) or a normal move (52-66).
  if (currentId < 49 || currentId > 66) return false;
  if (wez->IsAbilityOn() || !wez->HasGauge(cost)) return false;
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  const kxHealthManager* health = wez->GetHealthManager();
  return health == nullptr || (!health->IsActionSealed() && !health->IsStyleSealed());
}

void kxPlAct_3_WEZ_Quick_Stand_On::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (wez == nullptr) return;
  cost = kDefaultCost;
  wez->GetConstParam().Find("quickStandOnCsmGauge", cost);
  kxBreakEnemyHeldCombo(wez);
  wez->PlayQuickStyleFlash();
  wez->PlaySound(kWezQuickCallSound, 0);
  wez->ChangeGauge(-cost, kWezQuickGaugeKind);
  wez->SetAnm(kWezQuickCallAnm, 1.0f, -1, 0, 0, kWezQuickCallFlags, 0);
  wez->AbilityOn(true);
}

void kxPlAct_3_WEZ_Quick_Stand_On::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  kxReloadCommandListForAnimation(owner, manager);
}

bool kxPlAct_3_WEZ_Quick_Stand_On::Ctrl() { return kxRequestNeutralOnAnimationEnd(owner, manager); }
