#include "battle/player/kxplayer/action/actioncommand/kxplact_guard_nut.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Guard_Nut, "kxPlAct_Guard_Nut", kxPlayerActionCommand);

namespace {

constexpr int32_t kAnmBasCrouch = 44;
constexpr int32_t kConditionSnails = 52;

}  // namespace

kxPlAct_Guard_Nut::kxPlAct_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

bool kxPlAct_Guard_Nut::CanStart(int32_t) {
  if (owner == nullptr) return false;
  return owner->HasAnm(kAnmStandLoop) && owner->HasAnm(kAnmCrouchLoop) && owner->GetGuardProximity() != 0 &&
         owner->GetHealthConditionCount(kConditionSnails) <= 0;
}

void kxPlAct_Guard_Nut::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  isCrouching = previousId == kPlActNutCrouch ? 1 : 0;
  PlayAnm(isCrouching != 0 ? kAnmCrouchLoop : kAnmStandLoop);
}

void kxPlAct_Guard_Nut::PostBegin(int32_t, kxPlayerActionCommand*) {
  // Every cancel class but the guard's own stays open.
  const kxCancelMaskEvent open{-1, static_cast<uint32_t>(-9), kxCancelMaskEvent::kSet, 0u, 0u};
  manager->AddInputCommand(&open);
}

bool kxPlAct_Guard_Nut::Ctrl() {
  if (owner == nullptr) return true;
  bool back;
  if (const kxCpuSequencer* cpu = GetOwnerCpu())
    back = cpu->IsGuardDecided() != 0;
  else
    back = owner->GetInput().IsSideDirection(owner->GetFacing() == 1);
  if (back && owner->GetGuardProximity() != 0) return true;
  if (isCrouching != 0) {
    PlayAnm(kAnmBasCrouch);
    manager->RequestAction(kPlActNutCrouch, 0);
  } else {
    manager->RequestFallOrFallback();
  }
  return true;
}
