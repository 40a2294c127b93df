#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_quick_stand_on.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_Quick_Stand_On, "kxPlAct_5_VOZ_Quick_Stand_On", kxPlayerActionCommand);

namespace {
constexpr int32_t kNormalFirst = 49, kNormalLast = 66;
constexpr int32_t kQuickSound = 4163;
constexpr int32_t kSpendKind = 6;
constexpr uint32_t kQuickAnmFlag = 0x1000000u;
}  // namespace

kxPlAct_5_VOZ_Quick_Stand_On::kxPlAct_5_VOZ_Quick_Stand_On(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

bool kxPlAct_5_VOZ_Quick_Stand_On::CanStart(int32_t currentId) {
  if (voz == nullptr || voz->GetGroundState() != 2) return false;
  if (currentId < kNormalFirst || currentId > kNormalLast) return false;
  if (voz->IsStyleOn() || !voz->HasGauge(gaugeCost)) return false;
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  const kxHealthManager* health = voz->GetHealthManager();
  return health == nullptr || (!health->IsActionSealed() && !health->IsStyleSealed());
}

void kxPlAct_5_VOZ_Quick_Stand_On::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (voz == nullptr) return;
  gaugeCost = 50.0f;
  voz->GetConstParam().Find("quickStandOnCsmGauge", gaugeCost);
  kxBreakEnemyHeldCombo(voz);
  voz->PlayQuickStyleFlash();
  voz->PlaySound(kQuickSound, 0);
  voz->ChangeGauge(-gaugeCost, kSpendKind);
  voz->StyleOn(true);
  voz->SetAnm(kStyleInAnm, 1.0f, 0, 0, 1, kQuickAnmFlag, 0);
}

void kxPlAct_5_VOZ_Quick_Stand_On::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (owner != nullptr && manager != nullptr) manager->LoadCommandList(owner->GetCurrentAnmId());
}

bool kxPlAct_5_VOZ_Quick_Stand_On::Ctrl() {
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
