#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_ghha_s.h"

#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QAV_GHHA_S, "kxPlAct_7_QAV_GHHA_S", kxPlAct_GHHA_Start);

kxPlAct_7_QAV_GHHA_S::kxPlAct_7_QAV_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), qav(IsKindOf<kxPlayer_7_QAV>(owner)) {
  stateManager.AddState(kStateRide, this, &kxPlAct_7_QAV_GHHA_S::OnEnterRide, &kxPlAct_7_QAV_GHHA_S::OnLeaveRide);
  stateManager.AddStateEvent(kStateRide, "Update", this, &kxPlAct_7_QAV_GHHA_S::UpdateRide);
}

bool kxPlAct_7_QAV_GHHA_S::CanStart(int32_t currentId) {
  if (qav == nullptr || qav->GetGroundState() == kxCharacterBase::kInAir) return false;
  if (currentId == kxPlayer_HorsebackStyle::kActStyle || currentId == kxPlayer_7_QAV::kActGhhaStart) return false;
  const zokxString horseState = qav->GetHorseStateName();
  return !(horseState == "Out" || horseState == "ForcedOut");
}

void kxPlAct_7_QAV_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Start::Begin(previousId, previous);
  mountedHere = 0;
  if (owner != nullptr) facing = owner->GetFacing() > 0 ? 1 : 0;
  RequestState(qav != nullptr && qav->IsRiding() != 0 ? kStateCutin : kStateRide);
}

void kxPlAct_7_QAV_GHHA_S::OnEnterRide(zokxString state) {
  (void)state;
  if (qav == nullptr) return;
  qav->BeginMount();
  mountedHere = 1;
  qav->UpdateFlags(0, kCinematicCtrlBit);
  if (!PlayAnm(kxPlayer_HorsebackStyle::kAnmRideOn) && manager != nullptr) manager->RequestFallOrFallback();
  // The ride onto the horse is already the super attack's cinematic; the
  // mount word is the style's ride-on flag.
  qav->cinematicFlag = 1;
  if (mountedHere != 0) qav->SetMounting(1);
}

int32_t kxPlAct_7_QAV_GHHA_S::UpdateRide(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 0;
  owner->SetDirectionOnDuelAxis(facing, 0, 1);
  if (!owner->IsAnmEnd()) return 0;
  if (mountedHere != 0) owner->SnapModelToCoord();
  RequestState(kStateCutin);
  return 0;
}

void kxPlAct_7_QAV_GHHA_S::OnLeaveRide(zokxString state) {
  (void)state;
  if (qav == nullptr) return;
  if (mountedHere != 0) qav->SetRidingOn();
  qav->SetMounting(0);
  qav->cinematicFlag = 0;
}

void kxPlAct_7_QAV_GHHA_S::OnEnterCutin(zokxString state) {
  // The horse goes for the cinematic.
  if (qav != nullptr) {
    qav->PutAwayHorse();
    qav->cinematicFlag = 1;
  }
  kxPlAct_GHHA_Start::OnEnterCutin(state);
}

void kxPlAct_7_QAV_GHHA_S::OnLeaveCutin(zokxString state) {
  kxPlAct_GHHA_Start::OnLeaveCutin(state);
  if (qav != nullptr) {
    qav->MountAtOnce();
    qav->cinematicFlag = 0;
  }
}

void kxPlAct_7_QAV_GHHA_S::OnEnterStart(zokxString state) {
  // The camera cuts to the super attack instead of sweeping over to it.
  if (owner != nullptr) owner->ResetCameraTransition();
  kxPlAct_GHHA_Start::OnEnterStart(state);
}

int32_t kxPlAct_7_QAV_GHHA_S::UpdateStart(int32_t argument) {
  if (owner != nullptr) owner->SetDirectionOnDuelAxis(facing, 0, 1);
  return kxPlAct_GHHA_Start::UpdateStart(argument);
}
