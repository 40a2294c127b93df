#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_ghha_s.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_GHHA_S, "kxPlAct_7_QEK_GHHA_S", kxPlAct_GHHA_Start);

kxPlAct_7_QEK_GHHA_S::kxPlAct_7_QEK_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {
  stateManager.AddState(kStateRide, this, &kxPlAct_7_QEK_GHHA_S::OnEnterRide, &kxPlAct_7_QEK_GHHA_S::OnLeaveRide);
  stateManager.AddStateEvent(kStateRide, "Update", this, &kxPlAct_7_QEK_GHHA_S::UpdateRide);
}

bool kxPlAct_7_QEK_GHHA_S::CanStart(int32_t currentId) {
  if (owner == nullptr || qek == nullptr || owner->IsOnGround() == 0) return false;
  if (currentId == kxPlayer_HorsebackStyle::kActStyle || currentId == kxPlayer_7_QEK::kActGhhaStart) return false;
  const zokxString horseState = qek->GetHorseStateName();
  return !(horseState == "Out" || horseState == "ForcedOut");
}

void kxPlAct_7_QEK_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (qek != nullptr) qek->RemoveSideSkills();
  kxPlAct_GHHA_Start::Begin(previousId, previous);
  rodeOn = 0;
  if (owner != nullptr) facing = owner->GetFacing() > 0 ? 1 : 0;
  RequestState(qek != nullptr && qek->IsRiding() != 0 ? kStateCutin : kStateRide);
}

void kxPlAct_7_QEK_GHHA_S::OnEnterRide(zokxString state) {
  (void)state;
  if (owner == nullptr || qek == nullptr) return;
  qek->BeginMount();
  rodeOn = 1;
  owner->UpdateFlags(0, kCinematicCtrlBit);
  if (!PlayAnm(kxPlayer_HorsebackStyle::kAnmRideOn) && manager != nullptr) manager->RequestFallOrFallback();
  // The ride onto the horse is already the super attack's cinematic; the
  // mount word is the style's ride-on flag.
  qek->cinematicFlag = 1;
  if (rodeOn != 0) qek->SetMounting(1);
}

int32_t kxPlAct_7_QEK_GHHA_S::UpdateRide(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 0;
  owner->SetDirectionOnDuelAxis(facing, 0, 1);
  if (!owner->IsAnmEnd()) return 0;
  if (rodeOn != 0) owner->SnapModelToCoord();
  RequestState(kStateCutin);
  return 0;
}

void kxPlAct_7_QEK_GHHA_S::OnLeaveRide(zokxString state) {
  (void)state;
  if (qek == nullptr) return;
  if (rodeOn != 0) qek->SetRidingOn();
  qek->SetMounting(0);
  qek->cinematicFlag = 0;
}

void kxPlAct_7_QEK_GHHA_S::OnEnterCutin(zokxString state) {
  if (qek != nullptr) {
    // The horse goes for the cinematic.
    qek->PutAwayHorse();
    qek->cinematicFlag = 1;
    qek->rollingValue = qek->rollingValueMax;
    qek->BeginGolden();
  }
  kxPlAct_GHHA_Start::OnEnterCutin(state);
}

void kxPlAct_7_QEK_GHHA_S::OnLeaveCutin(zokxString state) {
  kxPlAct_GHHA_Start::OnLeaveCutin(state);
  if (qek != nullptr) {
    qek->MountAtOnce();
    qek->cinematicFlag = 0;
  }
}

void kxPlAct_7_QEK_GHHA_S::OnEnterStart(zokxString state) {
  // The camera cuts to the super attack instead of sweeping over to it.
  if (owner != nullptr) owner->ResetCameraTransition();
  kxPlAct_GHHA_Start::OnEnterStart(state);
}

int32_t kxPlAct_7_QEK_GHHA_S::UpdateStart(int32_t argument) {
  if (owner != nullptr) owner->SetDirectionOnDuelAxis(facing, 0, 1);
  return kxPlAct_GHHA_Start::UpdateStart(argument);
}
