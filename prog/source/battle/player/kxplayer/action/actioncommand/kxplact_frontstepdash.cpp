#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_FrontStepDash, "kxPlAct_FrontStepDash", kxPlAct_StepDash);

kxPlAct_FrontStepDash::kxPlAct_FrontStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_StepDash(owner, manager, name, priority) {
  back = 0;
  stepAnm = 84;
  dashAnm = 88;
  stepEndAnm = 86;
}

void kxPlAct_FrontStepDash::ReportStep() { kxPlayerActionManager::NotifyHud(owner, 1009); }
void kxPlAct_FrontStepDash::ReportDash() { kxPlayerActionManager::NotifyHud(owner, 1007); }
