#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_rideoff.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_SPMD_RideOff, "kxPlAct_P_PPP_SPMD_RideOff", kxPlAct_7_YEK_SPMD_RideOff);

kxPlAct_P_PPP_SPMD_RideOff::kxPlAct_P_PPP_SPMD_RideOff(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_7_YEK_SPMD_RideOff(inner, owner, manager, name, priority), player(kxPppOf(owner)) {}

bool kxPlAct_P_PPP_SPMD_RideOff::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_7_YEK_SPMD_RideOff::ReadParameters(element);
  int32_t useOwn = 0;
  kxSpmData::ReadBool(element, "useRideOffSpmAnm", &useOwn);
  if (useOwn != 0) kxSpmData::ReadAnimationId(element, "rideOffAnmID", &rideOffAnimationId);
  return read;
}

void kxPlAct_P_PPP_SPMD_RideOff::RideOff() {
  if (player == nullptr) return;
  player->ReleaseHorseHolds();
  player->RideOffWithAnimation(rideOffAnimationId);
  player->horseFollowsRider = 0;
  player->horseBusy = 1;
}

void kxPlAct_P_PPP_SPMD_RideOff::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (player != nullptr && player->IsRiding() == 0) {
    const kxHealthManager* health = player->GetHealthManager();
    kxStand_V_VVV* companion = kxPppCompanionOf(player);
    if ((health == nullptr || !health->IsSnailsActive()) && companion != nullptr) {
      companion->Appear();
      player->SummonCompanion(1);
    }
  }
  kxPlAct_7_YEK_SPMD_RideOff::End(nextId, next);
}
