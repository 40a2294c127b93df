#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_jmp_prepare.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_Jmp_Prepare, "kxPlAct_SPM_Jmp_Prepare", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kUpLeft = 64, kUp = 128, kUpRight = 256;
// Status conditions that keep the fighter from jumping.
constexpr int32_t kConditionHeavy = 5, kConditionSnails = 52;
constexpr int32_t kJumpId = 9;
}  // namespace

kxPlAct_SPM_Jmp_Prepare::kxPlAct_SPM_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_SPM_Jmp_Prepare::CanStart(int32_t) {
  if (owner == nullptr || !owner->HasAnm(kTakeOffAnimation)) return false;
  if (owner->GetHealthConditionCount(kConditionHeavy) > 0 || owner->GetHealthConditionCount(kConditionSnails) > 0)
    return false;
  if (GetOwnerCpu() != nullptr) return true;
  return owner->GetInput().IsHighDirection();
}

// The special move's start does not run: the take-off is this move's own.
void kxPlAct_SPM_Jmp_Prepare::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  PlayAnm(kTakeOffAnimation);
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    direction = cpu->IsDirectionFront() != 0 ? 0 : cpu->IsDirectionBack() != 0 ? 2 : 1;
    return;
  }
  const bool facingOne = owner->GetFacing() == 1;
  switch (owner->GetInput().GetDirection()) {
    case kUp: direction = 1; break;
    case kUpLeft: direction = facingOne ? 2 : 0; break;
    case kUpRight: direction = facingOne ? 0 : 2; break;
    default: break;
  }
}

bool kxPlAct_SPM_Jmp_Prepare::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd() && manager != nullptr) manager->RequestAction(kJumpId, 0);
  return true;
}
