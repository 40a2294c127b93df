#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp_prepare.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_jmp_prepare.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Jmp, "kxPlAct_Jmp", kxPlayerActionCommand);

namespace {

constexpr int32_t kAnmJumpUp = 106, kAnmJumpFront = 107, kAnmJumpBack = 108;
constexpr int32_t kConditionHeavy = 5, kConditionSnails = 52;
constexpr int32_t kEventLanded = 9;
constexpr int32_t kCountJump = 0;

}  // namespace

int32_t kxActionConstFrames(const kxPlayer* owner, const char* name, float fallback) {
  float value = fallback;
  if (owner != nullptr) owner->GetConstParam().Find(name, value);
  return static_cast<int32_t>(value);
}

kxPlAct_Jmp::kxPlAct_Jmp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

bool kxPlAct_Jmp::CanStart(int32_t currentId) {
  if (owner == nullptr || !owner->HasAnm(kAnmJumpUp) || !owner->HasAnm(kAnmJumpFront) || !owner->HasAnm(kAnmJumpBack))
    return false;
  if (currentId != kPlActJmpPrepare && currentId != 15) return false;
  return owner->GetHealthConditionCount(kConditionHeavy) <= 0 && owner->GetHealthConditionCount(kConditionSnails) <= 0;
}

void kxPlAct_Jmp::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (const kxPlAct_Jmp_Prepare* prepare = IsKindOf<kxPlAct_Jmp_Prepare>(previous)) {
    direction = prepare->GetDirection();
    dashJump = prepare->dashJump;
  } else if (const kxPlAct_SPM_Jmp_Prepare* spm = IsKindOf<kxPlAct_SPM_Jmp_Prepare>(previous)) {
    direction = spm->GetJumpDirection();
    dashJump = 0;
  }
  if (owner == nullptr) return;
  // Vertical and horizontal speed: a forward jump out of a front dash takes
  // the dash-jump pair of the parameter row.
  int32_t vertical = 0, horizontal = 0;
  if (dashJump != 0 && direction == kForward)
    owner->GetParamPair416(&vertical, &horizontal);
  else
    owner->GetParamPair408(&vertical, &horizontal);
  owner->ResetVerticalMove(static_cast<float>(vertical));
  facingAtStart = owner->GetModelFlip() == 0 ? 1 : 0;
  float speed = 0.0f;
  if (direction == kUp) {
    PlayAnm(kAnmJumpUp);
  } else {
    PlayAnm(direction == kForward ? kAnmJumpFront : kAnmJumpBack);
    speed = static_cast<float>(horizontal);
  }
  owner->GetMovement().forwardSpeed = speed;
  owner->RestartFriction();
  owner->SetDirectionOnDuelAxis(facingAtStart, direction == kBackward ? 1 : 0, 1);
  owner->CountAction(kCountJump);
}

bool kxPlAct_Jmp::Ctrl() {
  if (owner == nullptr) return true;
  owner->moveFraction = 0.0f;
  owner->SetDirectionOnDuelAxis(facingAtStart, direction == kBackward ? 1 : 0, 1);
  if (owner->GetVerticalSpeed() > 0.0f) return true;
  if (owner->IsAnmEnd()) manager->RequestAction(kPlActFall, 0);
  return true;
}

bool kxPlAct_Jmp::CtrlInterFrame() {
  if (owner != nullptr) owner->moveFraction = 0.0f;
  return kxPlayerActionCommand::CtrlInterFrame();
}

bool kxPlAct_Jmp::OnMotionEvent(int32_t kind, int32_t) {
  if (kind == kEventLanded && manager != nullptr) manager->RequestAction(kPlActLand, 0);
  return true;
}

void kxPlAct_Jmp::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner == nullptr) return;
  owner->ResetHeight();
  if (kxPlAct_Fall* fall = nextId == kPlActFall ? IsKindOf<kxPlAct_Fall>(next) : nullptr) {
    fall->fallKind = GetDirection();
    return;
  }
  // Only a back jump leaves a landing stiffness.
  if (GetDirection() != kBackward) return;
  if (IsKindOf<kxPlAct_NormalAttack>(manager->GetAction(nextId)) != nullptr)
    owner->backJumpLandStiff = kxActionConstFrames(owner, "BackJumpLandStiffWithAttack", 0.0f);
  else if (nextId == kPlActLand)
    owner->backJumpLandStiff = kxActionConstFrames(owner, "BackJumpLandStiff", 0.0f);
  else
    owner->backJumpLandStiff = 0;
}
