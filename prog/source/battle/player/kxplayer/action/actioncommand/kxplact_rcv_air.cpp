#include "battle/player/kxplayer/action/actioncommand/kxplact_rcv_air.h"

#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Rcv_Air, "kxPlAct_Rcv_Air", kxPlayerActionCommand);

namespace {

constexpr int32_t kEventLanded = 9;

}  // namespace

kxPlAct_Rcv_Air::kxPlAct_Rcv_Air(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_Rcv_Air::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (kxPlayerDamageExpression* looks = owner->GetDamageExpression()) looks->EndHitLooks();
  PlayAnm(kAnm);
  // The landing reads it: a recovered fighter lands on its feet.
  owner->reactionWords.airRecovered = 1;
}

bool kxPlAct_Rcv_Air::OnMotionEvent(int32_t kind, int32_t) {
  if (kind == kEventLanded) manager->RequestAction(kPlActLand, 0);
  return true;
}

bool kxPlAct_Rcv_Air::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestAction(kPlActFall, 0);
  return true;
}
