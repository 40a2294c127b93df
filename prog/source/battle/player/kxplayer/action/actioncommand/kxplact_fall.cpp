#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Fall, "kxPlAct_Fall", kxPlayerActionCommand);

namespace {

constexpr int32_t kEventLanded = 9;
constexpr int32_t kPrevAirRecovery = 44;

}  // namespace

kxPlAct_Fall::kxPlAct_Fall(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_Fall::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  int32_t anm = 110;
  switch (fallKind) {
    case 0: anm = highFall != 0 ? 606 : 111; break;
    case 1: anm = highFall != 0 ? 605 : 110; break;
    case 2: anm = highFall != 0 ? 607 : 112; break;
    default: break;
  }
  if (owner->GetCurrentAnmId() != anm) PlayAnm(anm);
  fromAirRecovery = previousId == kPrevAirRecovery ? 1 : 0;
  if (fromAirRecovery != 0) owner->StopCoordEffect();
  owner->ResetHeight();
  stiffPending = previousId == kPlActJmp || highFall != 0 ? 1 : 0;
}

void kxPlAct_Fall::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner != nullptr && stiffPending != 0 && fallKind == kxPlAct_Jmp::kBackward) {
    if (IsKindOf<kxPlAct_NormalAttack>(next) != nullptr)
      owner->backJumpLandStiff = kxActionConstFrames(owner, "BackJumpLandStiffWithAttack", 0.0f);
    else if (nextId == kPlActLand)
      owner->backJumpLandStiff = kxActionConstFrames(owner, "BackJumpLandStiff", 0.0f);
    else
      owner->backJumpLandStiff = 0;
  }
  highFall = 0;
  fallKind = 1;
}

// Everything may interrupt a fall from frame 0 on except the guard.
void kxPlAct_Fall::PostBegin(int32_t, kxPlayerActionCommand*) {
  const kxCancelMaskEvent open{0, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0u, 0u};
  const kxCancelMaskEvent noGuard{0, kCancelGuard, kxCancelMaskEvent::kClear, 0u, 0u};
  manager->AddInputCommand(&open);
  manager->AddInputCommand(&noGuard);
}

bool kxPlAct_Fall::OnMotionEvent(int32_t kind, int32_t) {
  if (kind == kEventLanded) manager->RequestAction(kPlActLand, 0);
  return true;
}

bool kxPlAct_Fall::Ctrl() {
  if (owner != nullptr && owner->GetGroundState() != kxCharacterBase::kInAir) manager->RequestAction(kPlActLand, 0);
  return true;
}
