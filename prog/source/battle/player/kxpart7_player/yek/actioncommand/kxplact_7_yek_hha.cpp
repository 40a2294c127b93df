#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_hha.h"

#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_HHA, "kxPlAct_7_YEK_HHA", kxPlAct_SpecialMove);

kxPlAct_7_YEK_HHA::kxPlAct_7_YEK_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {
  stateManager.AddState(kStateRideOff, this, &kxPlAct_7_YEK_HHA::OnEnterRideOff, &kxPlAct_7_YEK_HHA::OnLeaveRideOff);
  stateManager.AddStateEvent(kStateRideOff, "Update", this, &kxPlAct_7_YEK_HHA::UpdateRideOff);
  stateManager.AddState(kStateHha, this, &kxPlAct_7_YEK_HHA::OnEnterHha, &kxPlAct_7_YEK_HHA::OnLeaveHha);
  stateManager.AddStateEvent(kStateHha, "Update", this, &kxPlAct_7_YEK_HHA::UpdateHha);
}

void kxPlAct_7_YEK_HHA::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  // The special move's own start does not run.
  kxPlayerActionCommand::Begin(previousId, previous);
  onFoot = 0;
  if (owner == nullptr) return;
  owner->SetDirectionOnDuelAxis(owner->GetFacing(), 0, 1);
  owner->UpdateFacing(0);
  savedFacing = owner->GetFacing();
  if (rider == nullptr || rider->IsRiding() == 0) {
    RequestState(kStateHha);
    onFoot = 1;
    StartMoveAnimation();
    return;
  }
  RequestState(kStateRideOff);
  rider->BeginDismount();
  if (!PlayAnm(kxPlayer_HorsebackStyle::kAnmRideOff)) manager->RequestFallOrFallback();
  rider->horseFollowsRider = 0;
}

void kxPlAct_7_YEK_HHA::StartMoveAnimation() {
  UpdateAirState(0, nullptr);
  if (!PlayAnm(GetStartAnimationId(), -1, GetButtonStrength() | GetAttackFlags()) && manager != nullptr)
    manager->RequestFallOrFallback();
}

void kxPlAct_7_YEK_HHA::OnEnterRideOff(zokxString state) { (void)state; }

void kxPlAct_7_YEK_HHA::OnLeaveRideOff(zokxString state) {
  (void)state;
  if (rider != nullptr) rider->riding = 0;
}

int32_t kxPlAct_7_YEK_HHA::UpdateRideOff(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 0;
  owner->SetDirectionOnDuelAxis(savedFacing, 0, 1);
  if (!owner->IsAnmEnd()) return 0;
  owner->SnapModelToCoord();
  RequestState(kStateHha);
  onFoot = 1;
  StartMoveAnimation();
  return 0;
}

void kxPlAct_7_YEK_HHA::OnEnterHha(zokxString state) { (void)state; }

void kxPlAct_7_YEK_HHA::OnLeaveHha(zokxString state) { (void)state; }

int32_t kxPlAct_7_YEK_HHA::UpdateHha(int32_t argument) {
  (void)argument;
  kxPlAct_SpecialMove::Ctrl();
  return 1;
}

bool kxPlAct_7_YEK_HHA::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_7_YEK_HHA::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (onFoot == 0) return;
  if (auto* yek = IsKindOf<kxPlayer_7_YEK>(owner)) yek->EnterVIQMode();
}
