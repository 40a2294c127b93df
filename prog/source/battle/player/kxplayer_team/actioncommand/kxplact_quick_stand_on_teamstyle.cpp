#include "battle/player/kxplayer_team/actioncommand/kxplact_quick_stand_on_teamstyle.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_team/actioncommand/kxteamactionsupport.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Quick_Stand_On_TeamStyle, "kxPlAct_Quick_Stand_On_TeamStyle", kxPlayerActionCommand);

namespace {
constexpr int32_t kAnmStyleStandIn = 535;  // "PL_ANM_STY_S_IN"
constexpr int32_t kSoundStyleCall = 4163;
constexpr int32_t kGaugeKindStyle = 6;
}  // namespace

kxPlAct_Quick_Stand_On_TeamStyle::kxPlAct_Quick_Stand_On_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                   const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), team(kxTeamStyleOf(owner)) {}

bool kxPlAct_Quick_Stand_On_TeamStyle::CanStart(int32_t currentId) {
  if (team == nullptr || team->IsOnGround() == 0) return false;
  // A cancel out of a normal attack (49-51) or a normal move (52-66).
  if (currentId < 49 || currentId > 66) return false;
  if (!team->HasGauge(cost)) return false;
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  const kxHealthManager* health = team->GetHealthManager();
  return health == nullptr || (!health->IsActionSealed() && !health->IsStyleSealed());
}

void kxPlAct_Quick_Stand_On_TeamStyle::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (team == nullptr) return;
  cost = kDefaultCost;
  team->GetConstParam().Find("quickStandOnCsmGauge", cost);
  kxBreakEnemyHeldCombo(team);
  team->PlayMemberEffect();
  team->PlaySound(kSoundStyleCall, 0);
  team->ChangeGauge(-cost, kGaugeKindStyle);
  team->SetAnm(kAnmStyleStandIn, 1.0f, -1, 0, 0, 0, 0);
  team->ChangeMember(1);
}

bool kxPlAct_Quick_Stand_On_TeamStyle::Ctrl() { return kxRequestNeutralOnAnimationEnd(owner, manager); }
