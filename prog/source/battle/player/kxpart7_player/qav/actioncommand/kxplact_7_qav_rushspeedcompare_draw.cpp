#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare_draw.h"

#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare_draw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QAV_RushSpeedCompare_Draw, "kxPlAct_7_QAV_RushSpeedCompare_Draw",
                      kxPlayerActionCommand);

kxPlAct_7_QAV_RushSpeedCompare_Draw::kxPlAct_7_QAV_RushSpeedCompare_Draw(kxPlayer* owner,
                                                                         kxPlayerActionManager* manager,
                                                                         const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), qav(IsKindOf<kxPlayer_7_QAV>(owner)) {}

void kxPlAct_7_QAV_RushSpeedCompare_Draw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (qav == nullptr || qav->IsRiding() == 0) {
    // The common draw's steps.
    if (!kxPlAct_RushSpeedCompare::StartClashAnm(*this, kxPlAct_RushSpeedCompare::kDrawAnm)) return;
    owner->AddKnockback(kxPlAct_RushSpeedCompare_Draw::kPushBack, 0.0f, kxPlAct_RushSpeedCompare_Draw::kPushFrames);
    return;
  }
  PlayAnm(kStepBackAnm);
  owner->AddKnockback(kPushBack, 0.0f, kPushFrames);
}

bool kxPlAct_7_QAV_RushSpeedCompare_Draw::Ctrl() {
  if (owner == nullptr || !owner->IsAnmEnd()) return true;
  if (qav == nullptr || qav->IsRiding() == 0) {
    manager->RequestAction(kPlActNut, 0);
    return true;
  }
  if (owner->GetCurrentAnmId() == kStepBackAnm)
    PlayAnm(kStepBackEndAnm);
  else
    manager->RequestAction(kPlActNut, 0);
  return true;
}
