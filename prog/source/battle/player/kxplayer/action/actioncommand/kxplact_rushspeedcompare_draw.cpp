#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare_draw.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_RushSpeedCompare_Draw, "kxPlAct_RushSpeedCompare_Draw", kxPlayerActionCommand);

kxPlAct_RushSpeedCompare_Draw::kxPlAct_RushSpeedCompare_Draw(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_RushSpeedCompare_Draw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (!kxPlAct_RushSpeedCompare::StartClashAnm(*this, kxPlAct_RushSpeedCompare::kDrawAnm)) return;
  owner->AddKnockback(kPushBack, 0.0f, kPushFrames);
}

bool kxPlAct_RushSpeedCompare_Draw::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestAction(kPlActNut, 0);
  return true;
}
