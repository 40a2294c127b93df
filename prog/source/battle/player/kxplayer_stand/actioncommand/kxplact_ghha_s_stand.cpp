#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_S_Stand, "kxPlAct_GHHA_S_Stand", kxPlAct_GHHA_Start);

namespace {

constexpr int32_t kActGhhaLeader = 125;

// `v` without its height, normalised; false when nothing is left of it.
bool Horizontal(const zokxVector3& v, zokxVector3* out) {
  zokxVector3 flat(v.x, v.y, 0.0f);
  if (flat.LengthSquared() <= 0.0f) return false;
  flat.Normalize();
  *out = flat;
  return true;
}

}  // namespace

kxPlAct_GHHA_S_Stand::kxPlAct_GHHA_S_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_Start(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_GHHA_S_Stand::PlaceStand() {
  if (style == nullptr) return;
  style->SetStandDirection(style->GetFacingTarget(), 1);
  zokxVector3 sub(1.0f, 0.0f, 0.0f);
  if (!Horizontal(style->GetFacingShown(), &sub)) Horizontal(style->GetFacingTarget(), &sub);
  style->SetStandSubDirection(sub);
}

void kxPlAct_GHHA_S_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (style != nullptr) style->HideStandForSuperAttack();
  kxPlAct_GHHA_Start::Begin(previousId, previous);
}

void kxPlAct_GHHA_S_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (style != nullptr && nextId != kActGhhaLeader) {
    style->RestoreStandAfterSuperAttack();
    style->OnSuperAttackEnd(0);
  }
  kxPlAct_GHHA_Start::End(nextId, next);
}

void kxPlAct_GHHA_S_Stand::OnEnterCutin(zokxString state) {
  kxPlAct_GHHA_Start::OnEnterCutin(state);
  PlaceStand();
}

void kxPlAct_GHHA_S_Stand::OnLeaveCutin(zokxString state) {
  kxPlAct_GHHA_Start::OnLeaveCutin(state);
  if (style != nullptr && style->ShowsStandAfterCutin()) style->StandOnAtOnce(0);
}

void kxPlAct_GHHA_S_Stand::OnEnterStart(zokxString state) {
  if (style != nullptr) {
    style->ReturnStandToOwner(0);
    PlaceStand();
  }
  kxPlAct_GHHA_Start::OnEnterStart(state);
}

void kxPlAct_GHHA_S_Stand::OnEnterEnd(zokxString state) {
  if (style != nullptr && style->IsStandOut()) style->SetStandAttackState();
  kxPlAct_GHHA_Start::OnEnterEnd(state);
}
