#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_ghha_s.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_GHHA_S, "kxPlAct_P_PPP_GHHA_S", kxPlAct_GHHA_Start);

namespace {
constexpr int32_t kPppGhhaActStyle = 112, kPppActGhhaStart = 124;

bool PppTimeStopOrSkip() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const kxDuelTimeStopManager& stop = duel->GetTimeStopManager();
  return stop.IsActive() || stop.IsSideSkipped(0) || stop.IsSideSkipped(1);
}
}  // namespace

kxPlAct_P_PPP_GHHA_S::kxPlAct_P_PPP_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), player(kxPppOf(owner)) {
  stateManager.AddState(kStateRide, this, &kxPlAct_P_PPP_GHHA_S::OnEnterRide, &kxPlAct_P_PPP_GHHA_S::OnLeaveRide);
  stateManager.AddStateEvent(kStateRide, "Update", this, &kxPlAct_P_PPP_GHHA_S::UpdateRide);
}

bool kxPlAct_P_PPP_GHHA_S::CanStart(int32_t currentId) {
  if (player == nullptr || player->GetGroundState() == kxCharacterBase::kInAir) return false;
  if (currentId == kPppGhhaActStyle || currentId == kPppActGhhaStart) return false;
  const zokxString state = player->GetHorseStateName();
  if (state == "Out" || state == "ForcedOut") return false;
  return !PppTimeStopOrSkip();
}

void kxPlAct_P_PPP_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Start::Begin(previousId, previous);
  mountedHere = 0;
  if (owner == nullptr) return;
  savedFacing = owner->GetFacing();
  RequestState(player != nullptr && player->IsRiding() != 0 ? kStateCutin : kStateRide);
}

void kxPlAct_P_PPP_GHHA_S::OnEnterRide(zokxString state) {
  (void)state;
  if (player == nullptr || manager == nullptr) return;
  player->BeginMount();
  mountedHere = 1;
  player->UpdateFlags(0, 4u);
  if (!player->HasAnm(kAnmRideOn) || !player->SetAnm(kAnmRideOn, 1.0f, -1, 0, 0, 0, 0))
    manager->RequestFallOrFallback();
  player->horseFollowsRider = 1;
}

int32_t kxPlAct_P_PPP_GHHA_S::UpdateRide(int32_t argument) {
  (void)argument;
  if (player == nullptr) return 1;
  player->SetDirectionOnDuelAxis(savedFacing, 0, 1);
  if (player->IsAnmEnd()) {
    if (mountedHere != 0) player->SyncModelTransform();
    RequestState(kStateCutin);
  }
  return 1;
}

void kxPlAct_P_PPP_GHHA_S::OnLeaveRide(zokxString state) {
  if (player == nullptr || mountedHere == 0) return;
  if (state == kStateCutin) player->DismissCompanion(0);
  player->SetRidingOn();
  player->horseFollowsRider = 0;
}

void kxPlAct_P_PPP_GHHA_S::OnEnterCutin(zokxString state) {
  if (player != nullptr) {
    // Off the horse for the cut-in: the rider stands where the horse is,
    // the horse is hidden and the power-up ends.
    player->PutAwayHorse();
    player->EndPowerUp();
  }
  kxPlAct_GHHA_Start::OnEnterCutin(state);
}

void kxPlAct_P_PPP_GHHA_S::OnLeaveCutin(zokxString state) {
  kxPlAct_GHHA_Start::OnLeaveCutin(state);
  if (player != nullptr) player->MountAtOnce();
}

void kxPlAct_P_PPP_GHHA_S::OnEnterStart(zokxString state) {
  // The camera cuts to the strike instead of sweeping over to it.
  if (owner != nullptr) owner->ResetCameraTransition();
  kxPlAct_GHHA_Start::OnEnterStart(state);
}

int32_t kxPlAct_P_PPP_GHHA_S::UpdateStart(int32_t argument) {
  if (owner != nullptr) owner->SetDirectionOnDuelAxis(savedFacing, 0, 1);
  return kxPlAct_GHHA_Start::UpdateStart(argument);
}
