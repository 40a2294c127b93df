#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_follower.h"

#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_leader.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_Follower, "kxPlAct_GHHA_Follower", kxPlAct_Damage);

kxPlAct_GHHA_Follower::kxPlAct_GHHA_Follower(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 1;
  rate = 1.0f;
  directionDone = 0;
}

bool kxPlAct_GHHA_Follower::CanStart(int32_t) { return true; }
bool kxPlAct_GHHA_Follower::CanCancelInto(int32_t) { return true; }

void kxPlAct_GHHA_Follower::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  kxPostEvent("EnableMotionEventShader", 0);
  if (owner == nullptr) return;
  owner->ResetMove();
  owner->ghaWords.target = 0;
}

void kxPlAct_GHHA_Follower::PostBegin(int32_t, kxPlayerActionCommand*) {
  kxCancelMaskEvent event;
  event.frame = 0;
  event.bits = 0;
  event.op = kxCancelMaskEvent::kSet;
  manager->AddInputCommand(&event);
}

bool kxPlAct_GHHA_Follower::IsHolding(kxPlayer* attacker) {
  if (attacker == nullptr) return false;
  kxPlayerActionCommand* action = attacker->GetActionManager().GetCurrentAction();
  if (const kxPlAct_GHHA_Leader* leader = IsKindOf<kxPlAct_GHHA_Leader>(action))
    return leader->demoActive != 0 || leader->endActive != 0;
  kxPlAct_GHHA_Start* start = IsKindOf<kxPlAct_GHHA_Start>(action);
  if (start == nullptr) {
    if (const kxPlAct_SpecialMove_Decorator* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action))
      start = IsKindOf<kxPlAct_GHHA_Start>(decorator->GetInnermost());
  }
  return start != nullptr && start->IsTakingOpponent();
}

void kxPlAct_GHHA_Follower::CtrlHoldAttach() {
  kxPlayer* attacker = GetEnemy();
  if (!IsHolding(attacker)) return;
  AttachToBonePair(attacker, kSearchBone, kControlBone);
}

bool kxPlAct_GHHA_Follower::Ctrl() { return kxPlAct_Damage::Ctrl(); }

void kxPlAct_GHHA_Follower::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner != nullptr) {
    owner->OnGhaFollowEnd();
    owner->ResetHeight();
  }
  EndHold();
  kxPostEvent("DisableMotionEventShader", 0);
}
