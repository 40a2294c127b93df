#include "battle/player/kxplayer_horseback/actioncommand/kxplact_ghha_f_horseback.h"

#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_F_Horseback, "kxPlAct_GHHA_F_Horseback", kxPlAct_GHHA_Follower);

kxPlAct_GHHA_F_Horseback::kxPlAct_GHHA_F_Horseback(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_GHHA_Follower(owner, manager, name, priority), rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}

void kxPlAct_GHHA_F_Horseback::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Follower::Begin(previousId, previous);
  if (rider == nullptr) return;
  // The opponent's action, looked through its special-move decorators.
  kxPlayer* enemy = GetEnemy();
  kxPlayerActionCommand* action = enemy != nullptr ? enemy->GetActionManager().GetCurrentAction() : nullptr;
  if (const kxPlAct_SpecialMove_Decorator* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action))
    action = decorator->GetInnermost();
  if (IsKindOf<kxPlAct_GHHA_Start>(action) != nullptr) {
    rider->ReleaseHorseHolds();
    if (rider->IsRiding() != 0) rider->ThrowOffHorse(true);
    return;
  }
  if (rider->IsRiding() == 0) return;
  rider->ReleaseHorseHolds();
  rider->PutAwayHorse();
  rider->horseFollowsRider = 0;
  rider->SetGroundPosition(rider->GetPositionRef());
}
