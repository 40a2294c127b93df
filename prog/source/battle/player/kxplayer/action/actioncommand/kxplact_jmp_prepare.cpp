#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp_prepare.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Jmp_Prepare, "kxPlAct_Jmp_Prepare", kxPlAct_Jmp);

namespace {

constexpr int32_t kAnmTakeOff = 105;
constexpr int32_t kAnmStepFrontEnd = 86;
constexpr int32_t kConditionHeavy = 5, kConditionSnails = 52;

}  // namespace

kxPlAct_Jmp_Prepare::kxPlAct_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Jmp(owner, manager, name, priority) {}

int32_t kxPlAct_Jmp_Prepare::DirectionOfInput(int32_t code) const {
  const bool flipped = owner != nullptr && owner->GetModelFlip() != 0;
  switch (code) {
    case kInputUp: return kUp;
    case kInputUpLeft: return flipped ? kForward : kBackward;
    case kInputUpRight: return flipped ? kBackward : kForward;
    default: return -1;
  }
}

bool kxPlAct_Jmp_Prepare::CanStart(int32_t currentId) {
  if (owner == nullptr || owner->GetGroundState() <= kxCharacterBase::kLanded) return false;
  if (currentId == kPlActJmpPrepare || currentId == kPlActFall || !owner->HasAnm(kAnmTakeOff)) return false;
  if (owner->GetHealthConditionCount(kConditionHeavy) > 0 || owner->GetHealthConditionCount(kConditionSnails) > 0)
    return false;
  if (GetOwnerCpu() != nullptr) return true;
  const int32_t d = DirectionOfInput(owner->GetInput().GetDirection());
  if (d >= 0) inputDirection = d;
  return owner->GetInput().IsHighDirection();
}

void kxPlAct_Jmp_Prepare::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(0);
  dashJump = previousId == kPlActStepFront && owner->GetCurrentAnmId() != kAnmStepFrontEnd ? 1 : 0;
  PlayAnm(kAnmTakeOff);
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    // The direction of the controller's current action.
    direction = cpu->IsDirectionFront() != 0 ? kForward : cpu->IsDirectionBack() != 0 ? kBackward : kUp;
  } else {
    const int32_t d = DirectionOfInput(owner->GetInput().GetDirection());
    direction = d >= 0 ? d : inputDirection;
  }
  owner->SetLandingStiffness(-1, -1);
  owner->airHitWord = 0;
}

bool kxPlAct_Jmp_Prepare::Ctrl() {
  if (owner == nullptr || !owner->IsAnmEnd()) return true;
  if (!manager->RequestAction(kPlActJmp, 0)) manager->RequestFallOrFallback();
  return true;
}
