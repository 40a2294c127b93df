#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_blown.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Dead_Blown, "kxPlAct_Dmg_Dead_Blown", kxPlAct_Dmg_Blown);

namespace {

constexpr int32_t kDeathVoice = 8260;
constexpr float kMinVertical = 15.0f;
constexpr float kMinHorizontal = 20.0f;

}  // namespace

kxPlAct_Dmg_Dead_Blown::kxPlAct_Dmg_Dead_Blown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Dmg_Blown(owner, manager, name, priority) {
  work0 = 597;
  work1 = 641;
}

void kxPlAct_Dmg_Dead_Blown::ClampDeadLaunch(float* vertical, float* horizontal, bool thrownBackward) {
  if (*vertical < kMinVertical) *vertical = kMinVertical;
  float v = *horizontal;
  if (thrownBackward && v > 0.0f) v = -v;
  if (v > 0.0f && v < kMinHorizontal)
    v = kMinHorizontal;
  else if (v < 0.0f && v > -kMinHorizontal)
    v = -kMinHorizontal;
  *horizontal = v;
}

void kxPlAct_Dmg_Dead_Blown::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->PlayVoiceSlot(kDeathVoice, 0, 1.0f);
  owner->OnDeathStep();
  work0 = SelectDeathAnm(603, 621, 597);
  work1 = work0 == 603 ? 642 : work0 == 621 ? 643 : 641;
  if (!StartBlown(previousId)) return;
  kxMoveRecord& m = owner->GetMovement();
  const bool raised = m.verticalSpeed < kMinVertical;
  ClampDeadLaunch(&m.verticalSpeed, &m.forwardSpeed, owner->reactionWords.throwDirection != 0);
  if (raised) m.gravity = kFallGravity;
}

void kxPlAct_Dmg_Dead_Blown::OnLand() {
  if (owner == nullptr) return;
  owner->SetDownKind(2);
  manager->RequestAction(kPlActDeadDuelDownLand, 0);
}
