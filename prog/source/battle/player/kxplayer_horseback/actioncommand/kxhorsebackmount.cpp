#include "battle/player/kxplayer_horseback/actioncommand/kxhorsebackmount.h"

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

namespace {
constexpr int32_t kActNut = 1;
}  // namespace

bool kxIsHorseLeaving(const kxPlayer_HorsebackStyle& rider) {
  const zokxString state = rider.GetHorseStateName();
  return state == "Out" || state == "ForcedOut" || state == "OwnerThrown";
}

void kxStartHorsebackMount(kxPlayer_HorsebackStyle& rider) {
  rider.horseFollowsRider = 1;
  rider.SetMounting(1);
  kxCharacter_Horse* horse = rider.GetRideHorse();
  if (horse == nullptr) return;
  horse->SetPosition(rider.GetPositionRef());
  horse->SetGroundPosition(*rider.kxCharacterBase::GetPositionAddress());
  horse->SetDirection(rider.GetFacingShown(), true);
  horse->SetSubDirection(rider.GetMoveDirection());
  horse->SyncModelTransform();
}

void kxEndHorsebackMount(kxPlayer_HorsebackStyle& rider, int32_t nextId, bool mounted) {
  if (mounted) {
    rider.SetRidingOn();
    rider.RefreshModelTransform();
    if (nextId == kActNut) {
      zokxVector3 at, model;
      zokxVector3 up(0.0f, 0.0f, 1.0f), side(0.0f, -1.0f, 0.0f);
      rider.ComputeSaddlePlacement(&at, &model, &up, &side);
      rider.SetPosition(at);
      rider.SetGroundPosition(model);
      rider.SyncModelTransform();
    }
  }
  rider.horseFollowsRider = 0;
  rider.SetMounting(0);
  rider.SetDismounting(0);
}
