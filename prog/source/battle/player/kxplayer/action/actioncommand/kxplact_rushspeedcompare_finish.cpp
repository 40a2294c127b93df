#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare_finish.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_RushSpeedCompare_Finish, "kxPlAct_RushSpeedCompare_Finish", kxPlayerActionCommand);

kxPlAct_RushSpeedCompare_Finish::kxPlAct_RushSpeedCompare_Finish(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                 const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_RushSpeedCompare_Finish::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  kxPlAct_RushSpeedCompare::StartClashAnm(*this, kxPlAct_RushSpeedCompare::kFinishAnm);
}

bool kxPlAct_RushSpeedCompare_Finish::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestAction(kPlActNut, 0);
  return true;
}
