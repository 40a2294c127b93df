#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_axismove.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_AxisMove, "kxPlAct_3_VUZ_AxisMove", kxPlayerActionCommand);

kxPlAct_3_VUZ_AxisMove::kxPlAct_3_VUZ_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_AxisMove(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

bool kxPlAct_3_VUZ_AxisMove::CanStart(int32_t currentId) {
  (void)currentId;
  if (owner == nullptr || !owner->HasAnm(72)) return false;
  const bool flying = vuz != nullptr && vuz->flying != 0;
  zokxVector3 axis;
  return (flying || owner->GetGroundState() != kxCharacterBase::kInAir) && kxPlayer::GetDuelAxis(axis);
}

bool kxPlAct_3_VUZ_AxisMove::IsAirborne() const {
  return !(vuz != nullptr && vuz->flying != 0) && owner != nullptr &&
         owner->GetGroundState() == kxCharacterBase::kInAir;
}
