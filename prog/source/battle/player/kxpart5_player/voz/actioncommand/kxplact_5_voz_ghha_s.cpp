#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_ghha_s.h"

#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_VOZ_GHHA_S, "kxPlAct_5_VOZ_GHHA_S", kxPlAct_GHHA_Start);

namespace {
constexpr int32_t kActStyle = 112, kActGhhaStart = 124;
constexpr uint32_t kStandOffFlag = 4;
}  // namespace

kxPlAct_5_VOZ_GHHA_S::kxPlAct_5_VOZ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {
  stateManager.AddState(kStateStandOff, this, &kxPlAct_5_VOZ_GHHA_S::OnEnterStandOff, nullptr);
  stateManager.AddStateEvent(kStateStandOff, "Update", this, &kxPlAct_5_VOZ_GHHA_S::UpdateStandOff);
}

bool kxPlAct_5_VOZ_GHHA_S::CanStart(int32_t currentId) {
  if (owner == nullptr || owner->GetGroundState() != 2) return false;
  return currentId != kActStyle && currentId != kActGhhaStart && kxPlAct_GHHA_Start::CanStart(currentId);
}

void kxPlAct_5_VOZ_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_Start::Begin(previousId, previous);
  if (owner == nullptr) return;
  savedFacing = owner->GetFacing();
  if (voz != nullptr && voz->IsStyleOn()) RequestState(kStateStandOff);
}

void kxPlAct_5_VOZ_GHHA_S::OnEnterStandOff(zokxString previous) {
  (void)previous;
  if (voz == nullptr) return;
  voz->StyleOff(true);
  voz->EndHhaMode(false);
  voz->UpdateFlags(0, kStandOffFlag);
  if (!voz->SetAnm(kStyleOutAnm, 1.0f, 0, 0, 1, 0, 0) && manager != nullptr) manager->RequestFallOrFallback();
}

int32_t kxPlAct_5_VOZ_GHHA_S::UpdateStandOff(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 0;
  owner->SetFacingWords(savedFacing, owner->GetFacingPrev());
  if (!owner->IsAnmEnd()) return 0;
  owner->SnapModelToCoord();
  RequestState(kStateCutin);
  return 0;
}

void kxPlAct_5_VOZ_GHHA_S::OnEnterStart(zokxString state) {
  if (owner != nullptr) owner->ResetCameraTransition();
  kxPlAct_GHHA_Start::OnEnterStart(state);
}

int32_t kxPlAct_5_VOZ_GHHA_S::UpdateStart(int32_t argument) {
  if (owner != nullptr) owner->SetDirectionOnDuelAxis(savedFacing, 0, 0);
  return kxPlAct_GHHA_Start::UpdateStart(argument);
}
