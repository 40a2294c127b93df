// The plain fighter's bodies of the operations the battle styles extend:
// the styles with a second body (a Stand, team members, a horse) run these
// first and add their own character's part.

#include "battle/player/kxplayer.h"

bool kxPlayer::GetSyncAnimation(zokxAnm** player, float* frameA, float* frameB) const {
  (void)player, (void)frameA, (void)frameB;
  return false;
}

float kxPlayer::GetBodyReach(const zokxVector3& direction, const zokxVector3& origin) const {
  (void)direction, (void)origin;
  return GetParamWidth();
}

bool kxPlayer::CanGuard(const kxDamageInfo& hit) const {
  (void)hit;
  return true;
}

void kxPlayer::ResetHurtShapeSet() { EnableBodyShape(""); }

void kxPlayer::ResetMotionState() {
  ResetMove();
  actionManager_.ResetCancelWindows();
}
