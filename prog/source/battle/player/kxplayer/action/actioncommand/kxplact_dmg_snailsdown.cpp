#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_snailsdown.h"

#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_SnailsDown, "kxPlAct_Dmg_SnailsDown", kxPlAct_Dmg_Down);

namespace {

constexpr int32_t kLookKind10 = 10;

}  // namespace

kxPlAct_Dmg_SnailsDown::kxPlAct_Dmg_SnailsDown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Dmg_Down(owner, manager, name, priority) {}

bool kxPlAct_Dmg_SnailsDown::CanStart(int32_t) { return owner != nullptr && owner->HasAnm(kLoopAnm); }

void kxPlAct_Dmg_SnailsDown::OnEnterLoop(zokxString) {
  if (owner == nullptr) return;
  work0 = kLoopCount;
  owner->SetDownKind(3);
  PlayAnm(kLoopAnm);
  owner->DropItemOnKnockDown();
}

// The snail gets up without turning and without a cry.
void kxPlAct_Dmg_SnailsDown::OnEnterRise(zokxString) {
  if (owner == nullptr) return;
  owner->SetDownKind(4);
  if (kxPlayerDamageExpression* looks = owner->GetDamageExpression())
    if (looks->IsKindShown(kLookKind10)) looks->EndStatusLook(kLookKind10);
  if (PlayAnm(kRiseAnm)) manager->ResetCommandList(kRiseAnm);
}
