#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_ghha_s.h"

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_GHHA_S, "kxPlAct_7_YEK_GHHA_S", kxPlAct_GHHA_Start);

kxPlAct_7_YEK_GHHA_S::kxPlAct_7_YEK_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {
  stateManager.AddState(kStateRideOff, this, &kxPlAct_7_YEK_GHHA_S::OnEnterRideOff,
                        &kxPlAct_7_YEK_GHHA_S::OnLeaveRideOff);
  stateManager.AddStateEvent(kStateRideOff, "Update", this, &kxPlAct_7_YEK_GHHA_S::UpdateRideOff);
}

bool kxPlAct_7_YEK_GHHA_S::CanStart(int32_t currentId) {
  if (rider == nullptr || rider->GetGroundState() == kxCharacterBase::kInAir) return false;
  if (currentId == kxPlayer_HorsebackStyle::kActStyle || currentId == 124) return false;
  const zokxString state = rider->GetHorseStateName();
  return !(state == "Out" || state == "ForcedOut");
}

void kxPlAct_7_YEK_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Start::Begin(previousId, previous);
  dismountedHere = 0;
  if (owner == nullptr) return;
  facingValue = owner->GetFacing();
  RequestState(rider != nullptr && rider->IsRiding() != 0 ? kStateRideOff : kStateCutin);
}

void kxPlAct_7_YEK_GHHA_S::End(int32_t nextId, kxPlayerActionCommand* next) { kxPlAct_GHHA_Start::End(nextId, next); }

void kxPlAct_7_YEK_GHHA_S::OnEnterRideOff(zokxString state) {
  (void)state;
  if (rider == nullptr) return;
  rider->BeginDismount();
  dismountedHere = 1;
  rider->UpdateFlags(0, 4u);
  if (!PlayAnm(kxPlayer_HorsebackStyle::kAnmRideOff)) manager->RequestFallOrFallback();
  rider->horseFollowsRider = 0;
}

void kxPlAct_7_YEK_GHHA_S::OnLeaveRideOff(zokxString state) {
  (void)state;
  if (rider != nullptr) rider->riding = 0;
}

int32_t kxPlAct_7_YEK_GHHA_S::UpdateRideOff(int32_t argument) {
  (void)argument;
  if (rider == nullptr) return 0;
  rider->SetDirectionOnDuelAxis(facingValue, 0, 1);
  if (!rider->IsAnmEnd()) return 0;
  if (dismountedHere != 0) rider->SnapModelToCoord();
  RequestState(kStateCutin);
  return 0;
}

void kxPlAct_7_YEK_GHHA_S::OnEnterCutin(zokxString state) {
  if (dismountedHere != 0 && rider != nullptr && rider->GetHorse() != nullptr) rider->GetHorse()->HideModel();
  kxPlAct_GHHA_Start::OnEnterCutin(state);
}

void kxPlAct_7_YEK_GHHA_S::OnLeaveCutin(zokxString state) {
  kxPlAct_GHHA_Start::OnLeaveCutin(state);
  if (dismountedHere != 0 && rider != nullptr && rider->GetHorse() != nullptr) rider->GetHorse()->ShowModel();
}

int32_t kxPlAct_7_YEK_GHHA_S::UpdateCutin(int32_t argument) { return kxPlAct_GHHA_Start::UpdateCutin(argument); }

void kxPlAct_7_YEK_GHHA_S::OnEnterStart(zokxString state) {
  // The camera cuts to the super attack instead of sweeping over to it.
  if (owner != nullptr) owner->ResetCameraTransition();
  kxPlAct_GHHA_Start::OnEnterStart(state);
}

void kxPlAct_7_YEK_GHHA_S::OnLeaveStart(zokxString state) { kxPlAct_GHHA_Start::OnLeaveStart(state); }

int32_t kxPlAct_7_YEK_GHHA_S::UpdateStart(int32_t argument) {
  if (owner != nullptr) owner->SetDirectionOnDuelAxis(facingValue, 0, 1);
  return kxPlAct_GHHA_Start::UpdateStart(argument);
}
