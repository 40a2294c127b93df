#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_RushSpeedCompare, "kxPlAct_RushSpeedCompare", kxPlayerActionCommand);

kxPlAct_RushSpeedCompare::kxPlAct_RushSpeedCompare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

bool kxPlAct_RushSpeedCompare::CanCancelInto(int32_t requestedId) { return requestedId == kPlActNut; }

bool kxPlAct_RushSpeedCompare::StartClashAnm(kxPlayerActionCommand& action, int32_t anm) {
  kxPlayer* owner = action.GetOwner();
  if (owner == nullptr || !owner->HasAnm(anm) || !action.PlayAnm(anm)) {
    action.GetManager()->RequestActionNow(kPlActNut, 0);
    return false;
  }
  return true;
}

void kxPlAct_RushSpeedCompare::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (!StartClashAnm(*this, kBeginAnm)) return;
  owner->reactionWords.motionEventGate = 0;
}

bool kxPlAct_RushSpeedCompare::Ctrl() {
  if (owner != nullptr && owner->GetCurrentAnmId() == kBeginAnm && owner->IsAnmEnd()) PlayAnm(kLoopAnm);
  return true;
}
