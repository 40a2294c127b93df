#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare.h"

#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QAV_RushSpeedCompare, "kxPlAct_7_QAV_RushSpeedCompare", kxPlAct_RushSpeedCompare);

kxPlAct_7_QAV_RushSpeedCompare::kxPlAct_7_QAV_RushSpeedCompare(kxPlayer* owner, kxPlayerActionManager* manager,
                                                               const char* name, int32_t priority)
    : kxPlAct_RushSpeedCompare(owner, manager, name, priority), qav(IsKindOf<kxPlayer_7_QAV>(owner)) {}

void kxPlAct_7_QAV_RushSpeedCompare::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (qav == nullptr || qav->IsRiding() == 0) {
    kxPlAct_RushSpeedCompare::Begin(previousId, previous);
    return;
  }
  kxPlayerActionCommand::Begin(previousId, previous);
  if (!PlayAnm(kRidingBeginAnm)) {
    manager->RequestFallOrFallback();
    return;
  }
  qav->reactionWords.motionEventGate = 0;
}

void kxPlAct_7_QAV_RushSpeedCompare::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (manager != nullptr)
    manager->LoadCommandList(owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1);
}

bool kxPlAct_7_QAV_RushSpeedCompare::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}

bool kxPlAct_7_QAV_RushSpeedCompare::Ctrl() {
  if (qav == nullptr || qav->IsRiding() == 0) return kxPlAct_RushSpeedCompare::Ctrl();
  if (qav->GetCurrentAnmId() == kRidingBeginAnm && qav->IsAnmEnd()) PlayAnm(kRidingLoopAnm);
  return true;
}
