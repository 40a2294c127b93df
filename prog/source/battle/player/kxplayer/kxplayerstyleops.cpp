// The plain fighter's bodies of the operations the battle styles extend:
// the styles with a second body (a Stand, team members, a horse) run these
// first and add their own character's part.

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"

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

void kxPlayer::ResetHurtShapeSet() { SelectHurtShapeSet(""); }

void kxPlayer::ResetMotionState() {
  ResetMove();
  actionManager_.ResetCancelWindows();
}

bool kxPlayer::CanApplyBrake() const {
  // A guard keeps its push-back; the just guard's side slide ends once its
  // speed has decayed, so the brake works on it.
  if (IsInGuardAction() && IsKindOf<kxPlAct_Just_Guard>(actionManager_.GetCurrentAction()) == nullptr) return false;
  if (GetGroundState() != kInAir) return true;
  return IsKindOf<kxPlAct_Damage>(actionManager_.GetCurrentAction()) != nullptr;
}

bool kxPlayer::CanTakeComboWeight(int32_t actionId) const {
  return actionId != 0 && actionId != 1 && actionId != 2 && actionId != 11;
}
