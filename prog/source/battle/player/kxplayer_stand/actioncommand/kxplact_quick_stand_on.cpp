#include "battle/player/kxplayer_stand/actioncommand/kxplact_quick_stand_on.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Quick_Stand_On, "kxPlAct_Quick_Stand_On", kxPlayerActionCommand);

namespace {
constexpr int32_t kAnmStandIn = 535;
constexpr int32_t kSoundStyleCall = 4163;
constexpr int32_t kGaugeKindStyle = 6;
constexpr uint32_t kStandInAnmFlags = 0x1000000u;
}  // namespace

kxPlAct_Quick_Stand_On::kxPlAct_Quick_Stand_On(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

bool kxPlAct_Quick_Stand_On::CanStart(int32_t currentId) {
  if (style == nullptr || style->IsOnGround() == 0 || style->IsStandCallBlocked()) return false;
  // A cancel out of a normal attack (49-51) or a normal move (52-66).
  if (currentId < 49 || currentId > 66) return false;
  if (style->IsStandOut() || style->IsStandRush()) return false;
  if (!style->HasGauge(cost)) return false;
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  const kxHealthManager* health = style->GetHealthManager();
  return health == nullptr || (!health->IsActionSealed() && !health->IsStyleSealed());
}

void kxPlAct_Quick_Stand_On::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (style == nullptr) return;
  cost = kDefaultCost;
  style->GetConstParam().Find("quickStandOnCsmGauge", cost);
  kxBreakEnemyHeldCombo(style);
  style->PlayQuickStyleFlash();
  style->PlaySound(kSoundStyleCall, 0);
  style->ChangeGauge(-cost, kGaugeKindStyle);
  style->SetAnm(kAnmStandIn, 1.0f, -1, 0, 0, kStandInAnmFlags, 0);
  style->StandOn();
}

void kxPlAct_Quick_Stand_On::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  kxReloadCommandListForAnimation(owner, manager);
}

bool kxPlAct_Quick_Stand_On::Ctrl() { return kxRequestNeutralOnAnimationEnd(owner, manager); }
