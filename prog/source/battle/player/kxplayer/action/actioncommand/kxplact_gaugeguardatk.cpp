#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguardatk.h"

#include "battle/player/kxplayer.h"
#include "kxdebugprintf.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GaugeGuardAtk, "kxPlAct_GaugeGuardAtk", kxPlAct_Attack);

namespace {

constexpr int32_t kGaugeKindCost = 6;

}  // namespace

kxPlAct_GaugeGuardAtk::kxPlAct_GaugeGuardAtk(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}

bool kxPlAct_GaugeGuardAtk::CanStart(int32_t) {
  if (owner == nullptr) return false;
  if (!owner->HasAnm(kAnmCounter)) {
    kxDebugPrintf("プッツンカウンタモーションが見つかりません\n");
    return false;
  }
  return owner->HasGauge(gaugeCost);
}

void kxPlAct_GaugeGuardAtk::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Attack::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (!PlayAnm(kAnmCounter, -1, GetAttackFlags())) {
    manager->RequestFallOrFallback();
    return;
  }
  owner->ChangeGauge(-gaugeCost, kGaugeKindCost);
  owner->GetMotionEventState().smashCamera = 0;
}

void kxPlAct_GaugeGuardAtk::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Attack::End(nextId, next);
  if (owner != nullptr) owner->GetMotionEventState().smashCamera = 1;
}

bool kxPlAct_GaugeGuardAtk::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
