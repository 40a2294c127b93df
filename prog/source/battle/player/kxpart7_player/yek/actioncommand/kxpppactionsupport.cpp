#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

namespace {
constexpr int32_t kPppSealCondition = 31;
}  // namespace

kxPlayer_P_PPP* kxPppOf(kxPlayer* owner) { return IsKindOf<kxPlayer_P_PPP>(owner); }

kxStand_V_VVV* kxPppCompanionOf(const kxPlayer_P_PPP* ppp) {
  return ppp != nullptr ? ppp->GetCompanionStand() : nullptr;
}

bool kxPppMayCallCompanion(const kxPlayer_P_PPP* ppp) {
  if (ppp == nullptr) return false;
  const kxHealthManager* health = ppp->GetHealthManager();
  return health == nullptr || (!health->IsConditionActive(kPppSealCondition) && !health->IsSnailsActive());
}

void kxPppSummonBack(kxPlayer_P_PPP* ppp) {
  if (!kxPppMayCallCompanion(ppp)) return;
  if (kxStand_V_VVV* companion = kxPppCompanionOf(ppp)) companion->Appear();
  ppp->SummonCompanion(1);
}

void kxPppHideIfUnanimated(kxPlayer_P_PPP* ppp, int32_t anmId, int32_t* hidden) {
  if (ppp == nullptr || !ppp->KeepsCompanionOut() || anmId == 0) return;
  const kxStand_V_VVV* companion = kxPppCompanionOf(ppp);
  if (companion == nullptr || companion->HasAnm(anmId)) return;
  ppp->CompanionDismissAndEnable(1);
  *hidden = 1;
}

void kxPppShowAgain(kxPlayer_P_PPP* ppp, int32_t* hidden) {
  if (*hidden == 0) return;
  if (ppp != nullptr) ppp->CompanionAppearOnRequest(1, 0);
  *hidden = 0;
}

void kxPppTurnWithFighter(kxPlayer_P_PPP* ppp) {
  kxStand_V_VVV* companion = kxPppCompanionOf(ppp);
  if (companion == nullptr) return;
  const int32_t facing = ppp->GetFacing();
  companion->SetFacingWords(facing, facing);
  companion->SetDirectionOnDuelAxis(facing, 0, 1);
  companion->UpdateFacing(0);
  companion->SetNoBlendNext();
  companion->SyncModelTransform();
}

void kxPppRefaceCompanion(kxPlayer_P_PPP* ppp) {
  kxStand_V_VVV* companion = kxPppCompanionOf(ppp);
  if (companion == nullptr) return;
  companion->SetDirectionOnDuelAxis(companion->GetFacing(), 0, 1);
  companion->UpdateFacing(0);
  companion->SetNoBlendNext();
  companion->SyncModelTransform();
}

int32_t kxPppCompanionAnm(const kxPlayer_P_PPP* ppp, int32_t anmId) {
  const kxStand_V_VVV* companion = kxPppCompanionOf(ppp);
  if (ppp == nullptr || companion == nullptr) return anmId;
  int32_t substitute = anmId;
  if (ppp->SubstituteAnimation(&substitute, anmId) && companion->HasAnm(substitute)) return substitute;
  return anmId;
}
