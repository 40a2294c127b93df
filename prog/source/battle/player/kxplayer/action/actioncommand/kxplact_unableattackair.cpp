#include "battle/player/kxplayer/action/actioncommand/kxplact_unableattackair.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_UnableAttackAir, "kxPlAct_UnableAttackAir", kxPlAct_UnableAttack);

namespace {

constexpr int32_t kEventLanded = 9;

}  // namespace

kxPlAct_UnableAttackAir::kxPlAct_UnableAttackAir(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_UnableAttack(owner, manager, name, priority) {}

void kxPlAct_UnableAttackAir::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner != nullptr) {
    PlayAnm(kAirAnm);
    // A slight push away from the opponent, and up again.
    FaceAlongDuelAxis(1, 1);
    owner->GetMovement().forwardSpeed = 0.5f;
    owner->ResetVerticalMove(2.0f);
  }
  PlaySealedVoice();
}

bool kxPlAct_UnableAttackAir::OnMotionEvent(int32_t kind, int32_t) {
  if (kind == kEventLanded) manager->RequestAction(kPlActLand, 0);
  return true;
}

bool kxPlAct_UnableAttackAir::Ctrl() {
  // The duel frames the action has run, this one included.
  if (manager->GetFrameCounter().wholeFrames + 2 > kRecoverAfter) manager->RequestAction(kPlActRcvAir, 0);
  return true;
}
