#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_executability_timestop.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Executability_TimeStop, "kxPlAct_SPMD_Executability_TimeStop",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_Executability_TimeStop::kxPlAct_SPMD_Executability_TimeStop(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                         kxPlayerActionManager* manager,
                                                                         const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_Executability_TimeStop::IsExecutable(int32_t button) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const bool stopping =
      duel != nullptr && duel->GetTimeStopManager().IsActive() && owner != nullptr && owner->IsStoppingTime();
  if (execType == (stopping ? 2 : 1)) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_SPMD_Executability_TimeStop::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
