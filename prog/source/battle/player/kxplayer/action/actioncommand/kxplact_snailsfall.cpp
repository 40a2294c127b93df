#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsfall.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SnailsFall, "kxPlAct_SnailsFall", kxPlAct_Fall);

namespace {

constexpr int32_t kEventLanded = 9;

}  // namespace

kxPlAct_SnailsFall::kxPlAct_SnailsFall(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Fall(owner, manager, name, priority) {}

void kxPlAct_SnailsFall::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  PlayAnm(kAnm);
  owner->ResetGravity();
  stiffPending = previousId == kPlActJmp || highFall != 0 ? 1 : 0;
}

// The snail lands on its back.
bool kxPlAct_SnailsFall::OnMotionEvent(int32_t kind, int32_t) {
  if (kind == kEventLanded) manager->RequestAction(kPlActDmgDownLand, 0);
  return true;
}

bool kxPlAct_SnailsFall::Ctrl() {
  if (owner != nullptr && owner->GetGroundState() != kxCharacterBase::kInAir)
    manager->RequestAction(kPlActDmgDownLand, 0);
  return true;
}
