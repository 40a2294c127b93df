#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_ghha_s.h"

#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_J_JJJ_GHHA_S, "kxPlAct_J_JJJ_GHHA_S", kxPlAct_GHHA_S_Stand);

namespace {
constexpr int32_t kActStyle = 112, kActGhhaStart = 124;
}  // namespace

kxPlAct_J_JJJ_GHHA_S::kxPlAct_J_JJJ_GHHA_S(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_S_Stand(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_J_JJJ>(owner)) {}

bool kxPlAct_J_JJJ_GHHA_S::CanStart(int32_t currentId) {
  return owner != nullptr && owner->GetGroundState() != kxCharacterBase::kInAir && currentId != kActStyle &&
         currentId != kActGhhaStart;
}

void kxPlAct_J_JJJ_GHHA_S::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  standSummonedAtBegin = style != nullptr && style->IsStandOut() ? 1 : 0;
  kxPlAct_GHHA_S_Stand::Begin(previousId, previous);
}

void kxPlAct_J_JJJ_GHHA_S::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (style != nullptr) style->StandOffAtOnce(0);
  kxPlAct_GHHA_S_Stand::End(nextId, next);
  if (kxStand_K_KKK* stand = kxReplayStandOf(owner)) {
    stand->ghhaForm = 0;
    if (standSummonedAtBegin != 0) stand->StartAura();
  }
}

void kxPlAct_J_JJJ_GHHA_S::OnLeaveCutin(zokxString state) {
  if (kxStand_K_KKK* stand = kxReplayStandOf(owner)) {
    stand->ghhaFormStopped = 0;
    stand->ghhaForm = 1;
  }
  kxPlAct_GHHA_S_Stand::OnLeaveCutin(state);
}

int32_t kxPlAct_J_JJJ_GHHA_S::UpdateStart(int32_t argument) {
  if (owner == nullptr || timeType != 0) return kxPlAct_GHHA_S_Stand::UpdateStart(argument);
  // A strike that has not connected ends through "End" even without the
  // hit animation (the common start turns to "Loop" then); a connected one
  // without it hands over as the common start does.
  if (connected == 0 || owner->HasAnm(hitAnmId)) {
    if (owner->IsAnmEnd()) RequestState(kxActStateEnd);
    return 1;
  }
  return kxPlAct_GHHA_S_Stand::UpdateStart(argument);
}

void kxPlAct_J_JJJ_GHHA_S::OnEnterEnd(zokxString state) {
  if (fighter != nullptr) fighter->PlaySuperEndEffect();
  kxPlAct_GHHA_S_Stand::OnEnterEnd(state);
}
