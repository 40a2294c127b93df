#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsrun.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SnailsRun, "kxPlAct_SnailsRun", kxPlAct_Run);

kxPlAct_SnailsRun::kxPlAct_SnailsRun(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Run(owner, manager, name, priority) {
  frontAnm = backAnm = kAnm;
}

bool kxPlAct_SnailsRun::CanStart(int32_t currentId) {
  return owner != nullptr && owner->HasAnm(kAnm) && owner->GetGroundState() != kxCharacterBase::kInAir &&
         currentId != kPlActRun;
}
