#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_BackStepDash, "kxPlAct_BackStepDash", kxPlAct_StepDash);

kxPlAct_BackStepDash::kxPlAct_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_StepDash(owner, manager, name, priority) {
  back = 1;
  stepAnm = 85;
  dashAnm = 89;
  stepEndAnm = 87;
}

void kxPlAct_BackStepDash::ReportStep() { kxPlayerActionManager::NotifyHud(owner, 1008); }

// The back dash is also a staged event the judge may wait for (side 0).
void kxPlAct_BackStepDash::ReportDash() {
  kxPlayerActionManager::NotifyHud(owner, 1003);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && owner != nullptr && owner->GetSide() == 0 && duel->GetJudge().IsActive())
    duel->GetJudge().NotifyScm("SCM_BACK_DASH", false);
}
