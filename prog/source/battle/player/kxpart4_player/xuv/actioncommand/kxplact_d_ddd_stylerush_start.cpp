#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_stylerush_start.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_StyleRush_Start, "kxPlAct_D_DDD_StyleRush_Start", kxPlayerActionCommand);

namespace {
// Held by the opponent's grab: no switch out of these.
bool IsHeldReactionId(int32_t id) { return id == 18 || id == 38 || id == 126; }
}  // namespace

kxPlAct_D_DDD_StyleRush_Start::kxPlAct_D_DDD_StyleRush_Start(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_D_DDD>(owner)) {
  ReadGaugeCost();
}

void kxPlAct_D_DDD_StyleRush_Start::ReadGaugeCost() {
  // The constants may arrive after the actions are made: read them again.
  rushGaugeCost = 0.0f;
  if (owner != nullptr) owner->GetConstParam().Find("standRushGauge", rushGaugeCost);
}

bool kxPlAct_D_DDD_StyleRush_Start::CanStart(int32_t currentId) {
  ReadGaugeCost();
  if (fighter == nullptr || !fighter->HasGauge(rushGaugeCost)) return false;
  if (const kxHealthManager* health = fighter->GetHealthManager())
    if (health->IsActionSealed() || health->IsStyleSealed()) return false;
  if (currentId == 125 || currentId == 126) return false;
  const kxPlayerActionManager& m = fighter->GetActionManager();
  if (IsHeldReactionId(m.GetCurrentId()) || (m.IsPendingValid() && IsHeldReactionId(m.GetPending().id))) return false;
  if (const kxPlayer* enemy = fighter->GetEnemy()) {
    const kxPlayerActionManager& e = enemy->GetActionManager();
    if (IsHeldReactionId(e.GetCurrentId()) || (e.IsPendingValid() && IsHeldReactionId(e.GetPending().id))) return false;
  }
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  return fighter->orderWait != 1 && !fighter->IsAnyGroupLeaving();
}

void kxPlAct_D_DDD_StyleRush_Start::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (fighter == nullptr) return;
  fighter->QueueDelayedCall20(15, 0);
  fighter->ToggleUnitModeRush();
  const bool inAir = fighter->GetGroundState() == kxCharacterBase::kInAir;
  fighter->SetAnm(inAir ? 110 : 41, 1.0f, -1, 0, 0, 0, 0);
  fighter->PlaySound(kSound, 0);
  fighter->ChangeGauge(-rushGaugeCost, kGaugeReason);
}

void kxPlAct_D_DDD_StyleRush_Start::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
}

void kxPlAct_D_DDD_StyleRush_Start::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::PostBegin(previousId, previous);
  if (fighter != nullptr) manager->LoadCommandList(fighter->GetCurrentAnmId());
}

bool kxPlAct_D_DDD_StyleRush_Start::Ctrl() {
  manager->RequestFallOrFallback();
  return true;
}
