#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_land_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Land_Stand, "kxPlAct_7_YEK02_Land_Stand", kxPlAct_Land);
kxPlAct_7_YEK02_Land_Stand::kxPlAct_7_YEK02_Land_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Land(owner, manager, name, priority), player(kxPppOf(owner)) {}

namespace {
constexpr int32_t kPppLandActNut = 1;
}  // namespace

void kxPlAct_7_YEK02_Land_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Land::Begin(previousId, previous);
  landedFromAttack = IsKindOf<kxPlAct_Attack>(previous) != nullptr ? 1 : 0;
  if (player == nullptr || player->IsRiding() != 0 || player->IsSupportFighter()) return;
  if (player->KeepsCompanionOut() && player->IsCompanionAppearRequestEnabled() == 0) return;
  player->SummonCompanion(1);
}

void kxPlAct_7_YEK02_Land_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Land::End(nextId, next);
  kxStand_V_VVV* companion = kxPppCompanionOf(player);
  if (companion == nullptr) return;
  if (landedFromAttack != 0 && companion->IsStandState("Atk")) {
    const zokxString& requested = companion->GetRequestedStandState();
    if (!(requested == "Dmg") && !(requested == "SpecialMove")) companion->ReturnToRest(0);
  }
  const kxHealthManager* health = player->GetHealthManager();
  if (player->thrownFromHorse != 0 && player->IsRiding() == 0 && (health == nullptr || !health->IsSnailsActive())) {
    companion->Appear();
    player->SummonCompanion(1);
  }
  if (nextId == kPppLandActNut) return;
  const int32_t flip = player->GetModelFlip();
  companion->SetDirectionOnDuelAxis(companion->GetFacing(), 0, 1);
  companion->UpdateFacing(0);
  if (player->GetModelFlip() != flip) {
    companion->GetMovement().forwardSpeed = -companion->GetMovement().forwardSpeed;
    companion->RestartFriction();
  }
}
