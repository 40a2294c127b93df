#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_ghha_s.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_GHHA_S, "kxPlAct_5_WOJ_GHHA_S", kxPlAct_GHHA_Start);

namespace {

constexpr int32_t kActStyle = 112;
constexpr int32_t kActGhhaStart = 124;
// The control bit the cut-in sets.
constexpr uint32_t kCinematicCtrlBit = 4;

}  // namespace

kxPlAct_5_WOJ_GHHA_S::kxPlAct_5_WOJ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_S_TeamStyle(owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {
  using S = kxPlAct_5_WOJ_GHHA_S;
  stateManager.AddState(kStateStandOff, this, &S::OnEnterStandOff, &S::OnLeaveStandOff);
  stateManager.AddStateEvent(kStateStandOff, "Update", this, &S::UpdateStandOff);
}

bool kxPlAct_5_WOJ_GHHA_S::CanStart(int32_t currentId) {
  return woj != nullptr && woj->GetGroundState() != kxCharacterBase::kInAir && currentId != kActStyle &&
         currentId != kActGhhaStart;
}

void kxPlAct_5_WOJ_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_S_TeamStyle::Begin(previousId, previous);
  standOffDone = 0;
  if (woj == nullptr) return;
  savedFacing = woj->GetFacing();
  RequestState(woj->GetPartnerMode() == 1 ? kStateCutin : kStateStandOff);
}

void kxPlAct_5_WOJ_GHHA_S::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (kxCharacter_Stand* partner = woj != nullptr ? woj->GetStandCharacter() : nullptr) {
    partner->motionFollow = 0;
    partner->GetActionManager().RequestFallAndApply();
  }
  kxPlAct_GHHA_S_TeamStyle::End(nextId, next);
}

void kxPlAct_5_WOJ_GHHA_S::OnLeaveCutin(zokxString state) {
  kxPlAct_GHHA_S_TeamStyle::OnLeaveCutin(state);
  if (kxCharacter_Stand* partner = woj != nullptr ? woj->GetStandCharacter() : nullptr) {
    partner->GetActionManager().RequestFallAndApply();
    partner->motionFollow = 1;
  }
}

void kxPlAct_5_WOJ_GHHA_S::OnEnterStart(zokxString state) {
  if (woj != nullptr) woj->ResetCameraTransition();
  kxPlAct_GHHA_S_TeamStyle::OnEnterStart(state);
}

void kxPlAct_5_WOJ_GHHA_S::KeepFacing() {
  if (woj != nullptr) woj->SetDirectionOnDuelAxis(savedFacing, 0, 1);
}

int32_t kxPlAct_5_WOJ_GHHA_S::UpdateStart(int32_t argument) {
  KeepFacing();
  return kxPlAct_GHHA_S_TeamStyle::UpdateStart(argument);
}

void kxPlAct_5_WOJ_GHHA_S::OnEnterStandOff(zokxString state) {
  (void)state;
  if (woj == nullptr) return;
  if (kxCharacter_Stand* partner = woj->GetStandCharacter()) {
    partner->Appear();
    partner->follow = 1;
  }
  // The member comes in; the fighter plays its call-back animation.
  woj->TogglePartner();
  standOffDone = 1;
  woj->UpdateFlags(0, kCinematicCtrlBit);
}

int32_t kxPlAct_5_WOJ_GHHA_S::UpdateStandOff(int32_t argument) {
  (void)argument;
  KeepFacing();
  if (woj != nullptr && woj->IsAnmEnd()) RequestState(kStateCutin);
  return 1;
}
