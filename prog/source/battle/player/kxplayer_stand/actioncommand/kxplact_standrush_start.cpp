#include "battle/player/kxplayer_stand/actioncommand/kxplact_standrush_start.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_StandRush_Start, "kxPlAct_StandRush_Start", kxPlayerActionCommand);

namespace {
constexpr int32_t kActDmgThrow = 18, kActDmgLock = 38, kActGhhaLeader = 125, kActGhhaFollow = 126;
constexpr int32_t kAnmNut = 41, kAnmFall = 110;
constexpr int32_t kSoundStyleCall = 4163;
constexpr int32_t kGaugeKindStyle = 6;
constexpr int32_t kFreezeFrames = 15;

// Thrown, locked or caught by a super-attack cinematic.
bool IsHeld(int32_t id) { return id == kActDmgThrow || id == kActDmgLock || id == kActGhhaFollow; }

bool IsHeldOrAboutToBe(const kxPlayer& player) {
  const kxPlayerActionManager& actions = player.GetActionManager();
  return IsHeld(actions.GetCurrentId()) || (actions.IsPendingValid() != 0 && IsHeld(actions.GetPending().id));
}
}  // namespace

kxPlAct_StandRush_Start::kxPlAct_StandRush_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), style(kxStandStyleOf(owner)) {
  if (owner != nullptr) owner->GetConstParam().Find("standRushGauge", cost);
}

bool kxPlAct_StandRush_Start::CanStart(int32_t currentId) {
  if (style == nullptr || !style->HasGauge(cost)) return false;
  const kxHealthManager* health = style->GetHealthManager();
  if (health != nullptr && health->IsActionSealed()) return false;
  if (currentId == kActGhhaLeader || currentId == kActGhhaFollow) return false;
  if (IsHeldOrAboutToBe(*style)) return false;
  if (const kxPlayer* enemy = style->GetEnemy(); enemy != nullptr && IsHeldOrAboutToBe(*enemy)) return false;
  return !kxBattleDirectionManager::IsDirecting(-1);
}

void kxPlAct_StandRush_Start::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (style == nullptr) return;
  style->QueueDelayedCall20(kFreezeFrames, 0);
  style->BeginStandRush();
  style->SetOwnerAnm(style->IsOnGround() != 0 ? kAnmNut : kAnmFall, 1.0f, -1, 0, 0, 0, 0);
  style->PlaySound(kSoundStyleCall, 0);
  style->ChangeGauge(-cost, kGaugeKindStyle);
}

void kxPlAct_StandRush_Start::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  kxReloadCommandListForAnimation(owner, manager);
}

// The action lasts one step: its effect is the mode it switched on.
bool kxPlAct_StandRush_Start::Ctrl() {
  manager->RequestFallOrFallback();
  return true;
}
