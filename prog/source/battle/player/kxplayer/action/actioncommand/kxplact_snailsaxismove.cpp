#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsaxismove.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SnailsAxisMove, "kxPlAct_SnailsAxisMove", kxPlAct_AxisMove);

kxPlAct_SnailsAxisMove::kxPlAct_SnailsAxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_AxisMove(owner, manager, name, priority) {
  frontAnm = 668;  // "PL_ANM_SNAILS_AXIS_FRONT"
  backAnm = 669;   // "PL_ANM_SNAILS_AXIS_BACK"
}

bool kxPlAct_SnailsAxisMove::CanStart(int32_t) {
  zokxVector3 axis;
  return owner != nullptr && owner->HasAnm(frontAnm) && !IsAirborne() && kxPlayer::GetDuelAxis(axis);
}
